/*
 * Gives the battle code one set of compile-time constants for values that also occur in tables,
 * views and scripts. There is no state and nothing to call: code compares a number or text from
 * outside with the constant of the matching group. Most groups are plain `int` and reuse the same
 * small numbers, so the compiler does not notice a constant taken from the wrong group. Attributes
 * are the exception, as `AttrId` does not convert from `int` implicitly. Texts are views of
 * literals, so they stay valid for the whole run.
 */
#pragma once

#include <array>
#include <string_view>

#include "battle/core/AttrId.h"
#include "engine/core/Math.h"

namespace cb {

/// The numbers and names that the battle shares with its tables, its views and the scripts. All are a contract.
struct BattleConst {
    // Camps
    static constexpr int camp_player = 1;
    // Camps start at 1, so a camp left at 0 belongs to neither side.
    static constexpr int camp_enemy = 2;

    /// Ratios and percentages are whole numbers of 1/10000, and so are lengths, of a world unit.
    static constexpr int ratioOne = 10000;
    // The same scale as `ratioOne`, but a float, so that a division keeps its fraction: 15000 /
    // unitsPerWorldUnit is 1.5, while 15000 / ratioOne is 1.
    static constexpr float unitsPerWorldUnit = 10000;

    // Game modes
    static constexpr int battle_game_mode_singles = 1;
    static constexpr int battle_game_mode_rogue = 2;
    static constexpr int battle_game_mode_challenge = 3;
    static constexpr int battle_game_mode_threnk = 4;
    static constexpr int battle_game_mode_meiri = 5;
    static constexpr int battle_game_mode_novice = 6;
    static constexpr int battle_game_mode_display = 7;  ///< the menus' showcase of the car
    static constexpr int battle_game_mode_endless = 8;
    static constexpr int battle_game_mode_carnival = 9;

    // A separate numbering from the modes above: 2 is `battle_game_pvp` here and
    // `battle_game_mode_rogue` there. Compare a value only with the group it came from.
    static constexpr int battle_game_level = 1;
    static constexpr int battle_game_pvp = 2;
    static constexpr int battle_game_pve = 3;

    // Life types
    static constexpr int LIFE_SOLDIER = 1;
    // The life types have wide gaps (5 to 9, 12 to 20, 21 to 99, then 9999), so they suit a switch
    // or a map better than an array index.
    static constexpr int LIFE_BOSS = 2;
    static constexpr int LIFE_MONSTER = 3;
    static constexpr int LIFE_SUMMONED = 4;
    static constexpr int LIFE_BOSS_OBSTACLE = 5;
    static constexpr int LIFE_PLAYER = 9;          ///< the main car
    static constexpr int LIFE_PLAYER_EXPAND = 10;  ///< the escort car
    static constexpr int LIFE_PVP_ROLE = 11;
    static constexpr int LIFE_PVP_HERO = 12;
    static constexpr int LIFE_HOME = 20;
    static constexpr int LIFE_Build = 21;
    static constexpr int LIFE_OBSTRACLE = 99;
    static constexpr int LIFE_EMPTY = 9999;

    // States and results
    static constexpr int battleState_out = 0;
    static constexpr int battleState_in = 1;
    static constexpr int battleState_over = 2;
    static constexpr int battleState_revive = 3;
    static constexpr int battleResult_none = 0;
    // The game-over report counts differently, with 0 for won and 1 for lost. A result must be
    // translated before it is sent: win 1 becomes 0, lose 2 becomes 1.
    static constexpr int battleResult_win = 1;
    static constexpr int battleResult_lose = 2;

    static constexpr int game_state_stop = 0;
    static constexpr int game_state_start = 1;
    static constexpr int game_state_speed_cut = 2;
    static constexpr int game_state_block = 3;
    static constexpr int game_state_sprint = 4;
    // Unlike the `game_state_` group, which uses 0 for stop, this one starts at 1, so 0 is no
    // state.
    static constexpr int state_stand = 1;
    static constexpr int state_move = 2;
    static constexpr int state_jump = 3;

    // Zero means in play, so an instance whose field is merely zeroed already counts as active.
    // One that is built but not placed has to be given `instance_use_wait` explicitly.
    static constexpr int instance_use_normal = 0;   ///< in play
    static constexpr int instance_use_cache = 1;    ///< back in its pool
    static constexpr int instance_use_destory = 2;  ///< disposed
    static constexpr int instance_use_wait = 3;     ///< built, not yet placed
    static constexpr int DIED_STATE_NONE = 0;
    static constexpr int DIED_STATE_ING = 1;
    static constexpr int DIED_STATE_OVER = 2;

    // Animation labels
    static constexpr std::string_view LABEL_IDLE = "idle";
    // The text is what matters, not the constant's name: walking is labelled "move", and searching
    // for "walk" would not match it.
    static constexpr std::string_view LABEL_WALK = "move";
    static constexpr std::string_view LABEL_ATTACK = "attack";
    static constexpr std::string_view LABEL_HITED = "hited";
    static constexpr std::string_view LABEL_HITED2 = "hited2";
    static constexpr std::string_view LABEL_DEAD = "dead";
    static constexpr std::string_view LABEL_STRUT = "strut";
    static constexpr std::string_view LABEL_START = "start";
    // This label and the two around the attack, "afterAttack" and "beforeAttack", are not in
    // `default_label_Arr`. Code that goes through that list does not meet them.
    static constexpr std::string_view LABEL_BLOCK = "block";
    static constexpr std::string_view LABEL_SKILL1 = "skill1";
    static constexpr std::string_view LABEL_SKILL2 = "skill2";
    static constexpr std::string_view LABEL_SKILL3 = "skill3";
    static constexpr std::string_view LABEL_AFTERATTACK = "afterAttack";
    static constexpr std::string_view LABEL_BEFOREATTACK = "beforeAttack";
    // The element type and the size are deduced, here 11 views. Another entry changes the array's
    // type, which matters wherever the size is spelled out.
    static constexpr std::array default_label_Arr = {LABEL_IDLE,   LABEL_WALK,   LABEL_ATTACK, LABEL_HITED,
                                                     LABEL_HITED2, LABEL_DEAD,   LABEL_STRUT,  LABEL_START,
                                                     LABEL_SKILL1, LABEL_SKILL2, LABEL_SKILL3};
    // The type is written out because bare literals would deduce `const char*`, and == would then
    // compare addresses instead of texts. The first three equal `LABEL_IDLE`, `LABEL_WALK` and
    // `LABEL_STRUT`; the last two have no constant of their own.
    static constexpr std::array<std::string_view, 5> sysLabelArr = {"idle", "move", "strut", "sitIdle", "run"};

    // Kinds of battle object; some are also model folders
    static constexpr std::string_view model_player = "model_player";
    // Comparison is case-sensitive and the spellings follow no single pattern: "Role" has a
    // capital, "prop" has none, and the home is "Castle". Use the constants rather than building a
    // text from a name.
    static constexpr std::string_view model_role = "Role";
    static constexpr std::string_view model_monster = "Monster";
    static constexpr std::string_view model_bullet = "Bullet";
    static constexpr std::string_view model_effect = "Effect";
    static constexpr std::string_view model_prop = "prop";
    static constexpr std::string_view model_home = "Castle";
    static constexpr std::string_view model_homehied = "HomeHited";
    static constexpr std::string_view model_box = "Box";
    static constexpr std::string_view model_equip = "Equip";
    static constexpr std::string_view model_carnival = "Carnival";
    static constexpr std::string_view model_obs = "Obstacle";
    static constexpr std::string_view model_map = "Map";
    static constexpr std::string_view model_other = "Other";

    // Attributes
    static constexpr AttrId attr_attack{1};
    static constexpr AttrId attr_def{2};
    static constexpr AttrId attr_maxHp{3};
    static constexpr AttrId attr_hit{4};
    static constexpr AttrId attr_dodge{5};
    static constexpr AttrId attr_crit{6};
    static constexpr AttrId attr_critDmg{7};
    static constexpr AttrId attr_toughness{8};
    static constexpr AttrId attr_damage{9};
    static constexpr AttrId attr_relief{10};
    static constexpr AttrId attr_treate{11};
    static constexpr AttrId attr_betreated{12};
    static constexpr AttrId attr_speed{13};
    static constexpr AttrId attr_mass{14};
    // The ids are sparse from here on: 14 is followed by 23, and 46 by 48. An array indexed
    // directly by id would need 907 slots to reach 906, so check the number or use `AttrTable`.
    static constexpr AttrId attr_normallskillcd{23};
    static constexpr AttrId attr_energyskillcd{24};
    static constexpr AttrId attr_seckill{25};
    static constexpr AttrId attr_luck{41};
    static constexpr AttrId attr_propradio{42};
    static constexpr AttrId attr_reviveblood{43};
    static constexpr AttrId attr_bulletradio{44};
    static constexpr AttrId attr_bulletspd{45};
    static constexpr AttrId attr_dotadd{46};
    static constexpr AttrId attr_coinadd{48};
    static constexpr AttrId attr_expadd{49};
    static constexpr AttrId attr_rushforce{50};
    // The four ids from here are separate attributes from `attr_damage` to `attr_betreated`, in
    // the same order and 42 higher: 9 and 51, 10 and 52, 11 and 53, 12 and 54. A value stored
    // under one is not found under its counterpart.
    static constexpr AttrId attr_final_damage{51};
    static constexpr AttrId attr_final_relief{52};
    static constexpr AttrId attr_final_treate{53};
    static constexpr AttrId attr_final_betreated{54};
    static constexpr AttrId attr_final_passive_added{71};
    static constexpr AttrId attr_profit{101};
    static constexpr AttrId attr_energyresume{102};
    static constexpr AttrId attr_killresume{103};
    static constexpr AttrId attr_reduceUpgradeExpend{104};
    static constexpr AttrId attr_coinmonster{105};
    static constexpr AttrId attr_coinlevel{106};
    // Its own id, apart from `attr_speed` (13): looking up one in an `AttrTable` does not find the
    // other.
    static constexpr AttrId attr_maxSpeed{141};
    static constexpr AttrId attr_addSpeed{142};
    static constexpr AttrId attr_relivecd{201};
    static constexpr AttrId attr_mpcostratio{202};
    static constexpr AttrId attr_furvexpropradio{242};
    static constexpr AttrId attr_furvexbulletRadio{243};
    static constexpr AttrId attr_dark{244};
    static constexpr AttrId attr_maxPerson{301};
    static constexpr AttrId attr_maxEnergy{302};
    static constexpr AttrId attr_beAttackGetEnergy{303};
    static constexpr AttrId attr_killGetEnergy{304};
    static constexpr AttrId attr_attackGetEnergy{305};
    static constexpr AttrId attr_fightingCapacity{306};
    static constexpr AttrId attr_extraAttackDis{401};
    // Current hp has its own id beside `attr_maxHp` (3), so that the changing amount and its
    // ceiling can be told apart.
    static constexpr AttrId attr_hp{900};        ///< the unit's current hp: not on the sheet
    static constexpr AttrId attr_enegry{901};    ///< its current energy: not on the sheet
    static constexpr AttrId attr_xixue{905};     ///< lifesteal
    static constexpr AttrId attr_fanshang{906};  ///< thorns

    // Keys of the description's "economyAttrs"
    static constexpr std::string_view economy_coin_add = "1003";
    static constexpr std::string_view economy_exp_add = "1002";

    // Skills and their visual effects
    static constexpr int skill_kind_noraml = 1;
    static constexpr int skill_kind_hit = 2;
    static constexpr int skill_kind_follow = 3;
    static constexpr int skill_kind_passive = 4;
    static constexpr int skill_kind_oncenormal = 5;
    // Numbers of passive effects, not of skill kinds: a skill of kind `skill_kind_passive` is 4,
    // while its effect is one of another range.
    static constexpr int passive_effect_global_attr = 103;
    static constexpr int passive_effect_attr = 104;
    static constexpr int passive_effect_skillcd = 105;
    static constexpr int skill_realtime_aoe_pos = 1;

    static constexpr int EffectType_ReleaseSkill = 1;
    static constexpr int EffectType_Bullet = 2;
    static constexpr int EffectType_BeHit = 3;
    static constexpr int EffectType_Buff = 4;
    // Position types start at 1, so 0 selects no position.
    static constexpr int Effect_PosType_ScrCenter = 1;
    static constexpr int Effect_PosType_Owner = 2;
    static constexpr int Effect_PosType_OwnerCenter = 3;
    static constexpr int Effect_PosType_EnermyCenter = 4;
    // Here 0 is a proper choice: an effect with a zeroed rotate type is simply not turned.
    static constexpr int Effect_RotateType_No = 0;
    static constexpr int Effect_RotateType_OwnerToTarget = 1;

    // Buffs
    static constexpr int buff_remove_all = 1;
    static constexpr int buff_remove_hudun = 2;  ///< its shield was used up
    static constexpr int buff_remove_qusan = 3;  ///< dispelled
    static constexpr int buff_remove_timeout = 4;
    static constexpr int buff_remove_diedClear = 5;
    // Stands apart from the run of reasons 1 to 5, so code that loops over or indexes the reasons
    // must treat it separately.
    static constexpr int buff_remove_cover = 99;
    // Equal in number to `buff_kind_type` and `buff_jianyi`, though the three answer different
    // questions about a buff. Only the constant's name shows which one is meant.
    static constexpr int buff_type_attr = 2;
    static constexpr int buff_kind_id = 1;
    static constexpr int buff_kind_type = 2;
    static constexpr int buff_kind_group = 3;
    static constexpr int buff_kind_zheng = 4;
    static constexpr int buff_kind_fu = 5;
    // Neither side is 0, so an unset value is neither a help nor a harm; testing for "not helpful"
    // would wrongly take it for harmful.
    static constexpr int buff_zengyi = 1;  ///< helps its holder
    static constexpr int buff_jianyi = 2;  ///< harms its holder

    // Kinds of damage, and the styles of their floating numbers
    static constexpr int damage_normal = 1;
    static constexpr int damage_baoji = 2;  ///< critical
    static constexpr int damage_miss = 3;
    static constexpr int damage_luck = 4;
    static constexpr int damage_yellow = 5;
    static constexpr int damage_bingdong = 6;  ///< frost
    static constexpr int damage_dianji = 7;    ///< lightning

    static constexpr std::string_view effect_label_dmg = "normal";
    static constexpr std::string_view effect_label_dmg2 = "normal2";
    static constexpr std::string_view effect_label_crit = "crit";
    static constexpr std::string_view effect_label_crit2 = "crit2";
    static constexpr std::string_view effect_label_miss = "miss";
    static constexpr std::string_view effect_label_trit = "trit";
    static constexpr std::string_view effect_label_tritCrit = "tritCrit";
    static constexpr std::string_view effect_label_hudun = "hudun";
    // Views compare character by character, so the constant may be renamed but the text has to
    // stay exactly as it is.
    static constexpr std::string_view effect_label_dmg_enemy = "enemyNomal";
    static constexpr std::string_view effect_label_luckyCrit = "luckyCrit";
    static constexpr std::string_view effect_label_dmgYellow = "dmgYellow";
    static constexpr std::string_view effect_label_dmg_bingdong = "dmgBingdong";
    static constexpr std::string_view effect_label_dmg_dianji = "dmgDianji";
    // The `f` literal makes this a float division, about 0.49. With whole numbers 125 / 255 would
    // be 0, and the tint would lose its green.
    static constexpr Color color_bingdong{0, 125.0f / 255, 1, 1};  ///< the tint of a frozen unit

    // Bullets
    static constexpr int BULLET_MOVE_LINE = 1;
    static constexpr int BULLET_MOVE_CURVE = 2;
    static constexpr int BULLET_MOVE_CIRCLE = 3;
    static constexpr int BULLET_MOVE_XYCURVE = 4;
    // Zero is a real behaviour: a bullet whose hit type was left at 0 passes through. The move
    // types above start at 1, so a zeroed one matches none of them.
    static constexpr int bullet_hit_through = 0;
    static constexpr int bullet_hit_bounce = 1;
    static constexpr int bullet_hit_back = 2;
    static constexpr int bullet_hit_jiguang = 3;  ///< laser

    // Drops and items
    static constexpr int battle_drop_type_sheet = 1;
    static constexpr int battle_drop_type_gift = 3;
    static constexpr int battle_drop_type_boxkey = 4;
    static constexpr int battle_drop_type_exp = 5;
    static constexpr int battle_drop_type_luckybox = 6;
    static constexpr int battle_drop_type_magnet = 7;
    static constexpr int battle_drop_type_meat = 8;
    static constexpr int battle_drop_type_killAll = 9;
    static constexpr int battle_drop_type_talent = 10;
    static constexpr int battle_drop_type_burningOilBox = 11;
    static constexpr int battle_drop_type_woodBox = 12;
    static constexpr int battle_drop_type_boss_skillbox = 14;
    static constexpr int battle_drop_type_burningOil = 16;
    static constexpr int battle_drop_type_skillTrigger = 17;

    static constexpr int resource_type_item = 1;
    static constexpr int resource_type_coin = 2;
    // Box key (4) and boss skill box (14) have the same number as item type and as drop type, but
    // the groups do not agree in general: 13 is an item type and no drop type. Do not pass one for
    // the other.
    static constexpr int item_type_boxkey = 4;
    static constexpr int item_type_power = 13;
    static constexpr int item_type_boss_skillbox = 14;
    static constexpr int drop_buffer_anger = 1;
    static constexpr int drop_buffer_addBlood = 2;
    static constexpr int drop_buffer_sprint = 3;
    static constexpr int drop_buffer_shield = 4;
    static constexpr int drop_buffer_blood = 5;

    // AI and movement
    static constexpr int aiaction_none = 1;
    static constexpr int aiaction_rushToTarget = 2;
    static constexpr int aiaction_patrol = 4;
    // In binary this is 1024 + 4 + 2 + 1, so it overlaps all three actions above; for instance
    // 1031 & 4 is 4.
    static constexpr int canAdJustAiAction = 1031;
    // Exactly the sum of the three actions above, 1 + 2 + 4. An action numbered 8 would share no
    // bit with it.
    static constexpr int canCheckBlockAiAction = 7;
    static constexpr int block_result_none = 0;
    static constexpr int block_result_willblock = 1;
    static constexpr int block_result_inblock = 2;
    static constexpr int hit_car_head = 1;
    static constexpr int hit_car_end = 2;
    // In the battle's length unit, so 90000 / 10000 gives 9 world units.
    static constexpr int max_move_width = 90000;
    static constexpr int battleAiType_none = 1;
    static constexpr int battleAiType_findWay = 2;
    static constexpr int battleAiType_fight = 3;

    static constexpr int FORCE_SOLDIER = 1;
    static constexpr int FORCE_HERO = 2;
    // Same prefix and same numbers as the pair above, yet another question: 1 is a soldier there
    // and down here.
    static constexpr int FORCE_DOWN = 1;
    static constexpr int FORCE_UP = 2;
    static constexpr int life_attack_type_short = 1;
    static constexpr int life_attack_type_long = 2;
    static constexpr int role_kind_land = 1;
    static constexpr int role_kind_fly = 2;
    static constexpr int role_kind_building = 3;
    static constexpr int role_kind_obstracle = 4;
    // Both flying sorts come before both land sorts, with the hero first in each pair. Inserting a
    // sort in between would renumber the later ones.
    static constexpr int life_sort_hero_fly = 1;
    static constexpr int life_sort_role_fly = 2;
    static constexpr int life_sort_hero_land = 3;
    static constexpr int life_sort_role_land = 4;
    static constexpr int life_sort_home = 5;
    static constexpr int life_sort_obstracle = 6;
    static constexpr int POSTYPE_QIANPAI = 1;
    static constexpr int POSTYPE_HOUPAI = 2;

    static constexpr int battleType_defense = 1;
    static constexpr int battleType_attack = 2;
    static constexpr int roleBattle_defense = 1;
    static constexpr int roleBattle_attack = 2;
    // Agrees with the two pairs above in using 1 for defense, but has no constant for attack.
    static constexpr int battleGrid_defense = 1;
    static constexpr int card_type_soldier = 1;
    static constexpr int card_type_hero = 2;
    static constexpr int card_type_skill = 3;

    // Views
    static constexpr float zorderOffset = -50;
    static constexpr float zorder_shadow_final = -20;
    static constexpr float zorder_bgeffect_add = 15;
    // Added to a unit's -50 this gives -65, in front of the unit but still behind the damage
    // numbers at -70.
    static constexpr float zorder_fronteffect_add = -15;
    static constexpr float zorder_damageeffect_final = -70;
    static constexpr float zorder_role_final = -50;
    static constexpr float zorder_item_final = -30;
    // Added to a unit's -50 this gives -30, the depth of the items.
    static constexpr float zorder_diedOffset = 20;

    static constexpr std::string_view battle_bone_root = "bone_root";
    static constexpr std::string_view battle_bone_body = "bone_body";
    static constexpr std::string_view battle_bone_head = "bone_head";
    static constexpr std::string_view battle_bone_hand = "bone_hand";
    // A second set of names for the same four bones, in the same order: "1" goes with "bone_root",
    // "4" with "bone_hand". They are texts, so they do not compare with an `int`.
    static constexpr std::string_view bone_root = "1";
    static constexpr std::string_view bone_body = "2";
    static constexpr std::string_view bone_head = "3";
    static constexpr std::string_view bone_hand = "4";
    // A quarter of `GameConsts::gameFrameRate`: 60 / 15 makes one bone frame last four engine
    // frames.
    static constexpr int bone_FPS = 15;

    /// A bone, and the actions for which its positions are recorded.
    struct BoneActions {
        std::string_view bone;
        // The size is fixed at two. With a single action the other element would be an empty view,
        // which readers would have to skip.
        std::array<std::string_view, 2> actions;
    };
    // Replaces the default for one named role whose actions use two bones rather than one.
    struct RoleBones {
        std::string_view role;
        std::array<BoneActions, 2> bones;
    };
    // "attack" equals `LABEL_ATTACK`, but "skill" equals none of "skill1" to "skill3", so a test
    // for equality does not connect it with those labels.
    static constexpr BoneActions defualt_bone_config{"bone_hand", {"attack", "skill"}};
    // The additional braces are needed because `std::array` is an aggregate around a built-in
    // array: one pair for each of the two.
    static constexpr RoleBones special_bone_config{
        "role_huonv", {{{"bone_hand_1", {"attack", "skill"}}, {"bone_hand_2", {"attack", "skill"}}}}};

    static constexpr int ani_spine = 1;
    static constexpr int ani_frame = 2;
    static constexpr int died_alpha = 0;
    static constexpr int died_label = 1;
    static constexpr int PROPSTYLE_NUM = 1;
    static constexpr int PROPSTYLE_RATIO = 2;
    static constexpr int sort_h = 1;
    static constexpr int sort_v = 2;
    static constexpr int hide_view_level_none = 0;
    static constexpr int hide_view_level_nodiedeff = 1;
    static constexpr int hide_view_level_lessmonster = 2;

    // Channels of a battle tween, as bits
    static constexpr int TWEEN_MOVE = 1;
    static constexpr int TWEEN_ROTATE = 2;
    static constexpr int TWEEN_SCALE = 4;
    static constexpr int TWEEN_ALPHA = 8;
    static constexpr int TWEEN_CURVE = 16;

    // Maps and upgrades
    static constexpr int blockMap_type_rect = 0;
    static constexpr int blockMap_type_horizontal = 1;
    static constexpr int blockMap_type_vertical = 2;
    static constexpr int blockMap_type_full = 3;
    static constexpr std::string_view SCENE_BATTLESCENE_DEFAULT_BG = "map_bgctn_01";
    // A text key. It has the digits of `passive_effect_skillcd`, but that is an `int` of an
    // unrelated group.
    static constexpr std::string_view evolve_equip_add_id = "105";

    // Events
    static constexpr int battleEvent_battleKillCount = 1;
    static constexpr int battleEvent_battleTriggerKillEffect = 2;
    static constexpr int battleEvent_battleGameOver = 4;  ///< also a report: (0 won or 1 lost, 1, 1)
    // These events go by text while the ones above go by number. The text repeats the constant's
    // name, but only the text has to match on the other side.
    static constexpr std::string_view CS_CALL_TS_BATTLE_EVENT_BATTLE_END = "CS_CALL_TS_BATTLE_EVENT_BATTLE_END";
    static constexpr std::string_view CS_CALL_TS_BATTLE_EVENT_SKILL_DEMAGE = "CS_CALL_TS_BATTLE_EVENT_SKILL_DEMAGE";
    static constexpr std::string_view CS_CALL_TS_BATTLE_EVENT_WAVE_MONSTER_DIED =
        "CS_CALL_TS_BATTLE_EVENT_WAVE_MONSTER_DIED";

    // Commands from the scripts, with their arguments
    static constexpr int call_battle_blackscreen = 1;
    static constexpr int call_battle_go_back = 2;
    static constexpr int call_battle_play_pause = 3;  ///< (1 pauses, anything else resumes)
    static constexpr int call_battle_showskillcue = 4;
    static constexpr int call_battle_fuhuo = 5;  ///< revives the main car
    static constexpr int call_battle_cameramove = 6;
    static constexpr int call_battle_autoSkill = 7;
    static constexpr int call_battle_gotoFastPos = 8;
    static constexpr int call_battle_escape = 9;
    static constexpr int call_battle_touchDown = 10;
    static constexpr int call_battle_touchMove = 11;
    static constexpr int call_battle_touchUp = 12;
    static constexpr int call_battle_relSkill = 13;
    // The third argument tells the two forms apart. The passive form packs two numbers into one:
    // count 3 and index 12 give 30012, from which / 10000 yields 3 and % 10000 yields 12. The
    // index must therefore stay below 10000, and a count up to 214747 fits a 32-bit `int`.
    static constexpr int call_battle_addBuffe =
        14;  ///< (id, count, 1, done) or (passive id, count x 10000 + index, 0, done)
    static constexpr int call_battle_getSkillDemage = 15;
    static constexpr int call_battle_reduceBuffe = 16;  ///< (skill id, count, 1)
    static constexpr int call_battle_continue = 17;     ///< (tutorial step)
    static constexpr int call_battle_create_guide_second_waveMonster = 18;
    static constexpr int call_battle_use_cixi = 19;            ///< (magnet time left)
    static constexpr int call_battle_expandHero_guide_2 = 21;  ///< (1 starts the escort lesson, 2 ends it)
    static constexpr int call_battle_addCoin = 22;             ///< the coin choice is done

    // Reports to the scripts, with their payloads
    static constexpr int callTs_hero_init = 0;  ///< hero
    static constexpr int callTs_herohp = 1;     ///< hero: (hp, maximum hp)
    static constexpr int callTs_gameResult = 2;
    // The energy is the second value, after a constant 0, whereas `callTs_herohp` has the current
    // amount first.
    static constexpr int callTs_heroEnergy = 3;  ///< hero: (0, energy)
    static constexpr int callTs_monsterWave = 4;
    // The first value decides how to read the rest: (1, 90, 0) is a touch at x 90 and y 0, but (2,
    // 90, 0) is steering at 90 degrees.
    static constexpr int callTs_touchBack = 5;         ///< (1, x, y) down, (2, degrees, 0) steering, (3, 0, 0) up
    static constexpr int callTs_bosswarn = 6;          ///< (1 a group or 2 a boss)
    static constexpr int callTs_time = 7;              ///< (seconds, wave, hero hp)
    static constexpr int callTs_getdropexp = 8;        ///< (percent of the level, level step, 1 on a level-up)
    static constexpr int callTs_getdropcoin = 9;       ///< (total coins)
    static constexpr int callTs_killmons = 10;         ///< (total kills)
    static constexpr int callTs_bosshp = 11;           ///< (hp, maximum hp)
    static constexpr int callTs_openLuckyReward = 12;  ///< (item id)
    static constexpr int callTs_getItemReward = 13;    ///< (item id, count)
    static constexpr int callTs_bossOccurWarn = 14;
    static constexpr int callTs_bossDied = 15;  ///< (wave, stage id)
    static constexpr int callTs_openBossSkillBox = 16;
    static constexpr int callTs_guide_finish = 17;
    static constexpr int callTs_totalTime = 18;  ///< (seconds)
    // The first value selects the layout here too, so the second is a percentage filled in one
    // form and of the time left in the other.
    static constexpr int callTs_setFurvex = 19;  ///< (1, percent filled, kills left) or (2, percent of the time left)
    static constexpr int callTs_dark = 20;       ///< (the level's darkness, the hero's attribute)
    static constexpr int callTs_expandHero_guide_step = 21;  ///< (tutorial step)
    static constexpr int callTs_refreshFreeCount = 22;       ///< (count)
    static constexpr int callTs_startGameGetSkillCount = 23;
    static constexpr int callTs_power = 24;  ///< (power)
};

// Names of sounds, matched as texts. They follow no common pattern, so a name cannot be derived
// from its constant: `died_hit` and `died_normal` differ in more than a suffix.
struct SoundConst {
    static constexpr std::string_view hit_monster = "Hitted_Zombies";
    static constexpr std::string_view car_addhp = "RecoverHP";
    static constexpr std::string_view citie_xishou = "CiTie_xishou";  ///< the magnet
    static constexpr std::string_view hedan_baozha = "HeDan";         ///< the kill-all drop
    static constexpr std::string_view get_exp = "Exp";
    static constexpr std::string_view levelup = "LevelUp";
    static constexpr std::string_view get_gold = "Gold";
    static constexpr std::string_view died_hit = "Death_Pangxiaoguai";
    static constexpr std::string_view died_normal = "Death_ShouXiaoguai";
};

// The flash durations count logic frames, not the engine frames of `GameConsts`. `flashDelay` has
// a deduced size of one, so a further step lengthens the array and changes its type.
struct ShaderConst {
    /// Logic frames of each step of a unit's hit flash.
    static constexpr std::array flashDelay = {4};
    /// The colour transforms at the height of the red and the white flash.
    static constexpr std::array<float, 8> transform_red1 = {1, 0.35f, 0.35f, 1, 0.6f, 0, 0, 0};
    // Treats the first three channels alike, 1 and 0.7 for each, so it brightens without a hue.
    // The red transform instead favours the first channel, with 1 against 0.35 and 0.6 against 0.
    static constexpr std::array<float, 8> transform_white2 = {1, 1, 1, 1, 0.7f, 0.7f, 0.7f, 0};
};

// Kept apart from the battle's constants because it counts engine frames; at 60 a second, a frame
// lasts about 16.7 ms.
struct GameConsts {
    /// Engine frames a second.
    static constexpr int gameFrameRate = 60;
};

}  // namespace cb
