/*
 * Builds the table of hand tracks from lists of model names, on the first call of `bone_data`, and
 * hands out the same constant table from then on. Each list stands for a number of actions, taken
 * from the front of the bone's configuration.
 */
#include "battle/presentation/BattleBoneData.h"

#include <span>

namespace cb {

namespace {

using Models = BattleBoneData::ByName<BattleBoneData::ByName<BattleBoneData::ByName<BattleBoneData::Track>>>;

// These models still get an entry for their bone, but with no action under it, so a lookup finds
// the model and the bone and then stops.
constexpr std::string_view withoutActions[] = {"monster_shitouren", "monster_wandousheshou"};
constexpr std::string_view withAttack[] = {
    "monster_dabianfu", "monster_diankulou", "monster_fashi",      "monster_feilong",     "monster_julong",
    "monster_juren",    "monster_kulou",     "monster_mifeng",     "monster_rongyanguai", "monster_rongyanjuren",
    "monster_she",      "monster_shuren",    "monster_xiaobianfu", "monster_xiaoemo",     "monster_yemanren",
    "monster_youling",  "monster_yuemo",     "monster_zhizhu",     "monster_zhongbianfu", "role_dijing",
    "role_feilong",     "role_feilong_1",    "role_fengfashi",     "role_lang",           "role_leidianfashi",
    "role_renzhe",      "role_toumaoshou",   "role_toushiche",     "role_toushishou",     "role_wuya",
    "role_xunshoushi",  "role_yinyoushiren"};
constexpr std::string_view withAttackAndSkill[] = {"role_bingfashi", "role_fengxing", "role_fuwang", "role_juren",
                                                   "role_nvwu",      "role_qishi",    "role_wushi"};

Models buildTable() {
    Models models;
    const auto add = [&](std::string_view model, const BattleConst::BoneActions& config, size_t actionCount) {
        // Indexing creates what is missing and returns what is there, so several bones can be
        // added to one model in turn, as happens for the special role.
        auto& tracks = models[model][config.bone];
        // The configuration must list at least `actionCount` actions, because `first` does not
        // allow more than the span holds. The empty braces set all numbers of the track to 0.
        for (const std::string_view action : std::span(config.actions).first(actionCount)) tracks[action] = {};
    };
    for (const std::string_view model : withoutActions) add(model, BattleConst::defualt_bone_config, 0);
    for (const std::string_view model : withAttack) add(model, BattleConst::defualt_bone_config, 1);
    for (const std::string_view model : withAttackAndSkill) add(model, BattleConst::defualt_bone_config, 2);
    for (const auto& bone : BattleConst::special_bone_config.bones) add(BattleConst::special_bone_config.role, bone, 2);
    return models;
}

}  // namespace

const Models& BattleBoneData::bone_data() {
    // A local static is built once, even if threads arrive together, and references to it hold
    // until the program shuts down.
    static const Models table = buildTable();
    return table;
}

}  // namespace cb
