#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/core/BattleFwd.h"
#include "battle/skills/SkillRows.h"
#include "engine/core/Json.h"
#include "engine/core/LiveList.h"
#include "engine/core/Object.h"
#include "framework/maths/PointExpand.h"

namespace cb {

/// One skill of a unit at its level.
///
/// A skill and its effects own each other, so that an effect still in flight keeps its skill alive. `releaseRecords`
/// breaks that cycle; the end of a battle does so for all its skills, and a skill that its unit let go of has it
/// broken once nothing else reaches the skill or its records (see `retire`).
class BattleSkillData : public Object {
public:
    using Actions = std::vector<std::shared_ptr<SkillActionData>>;

    /// A skill of a `BattleConst::skill_kind_` at its level; one that relies on another borrows that one's level data.
    static std::shared_ptr<BattleSkillData> create(std::string_view skillId, int level, InstanceLogical& owner,
                                                   int skillType, BattleSkillData* relyonSkill = nullptr);
    /// Releases the records of every skill made in that battle, or in any battle when it is null.
    static void onExitBattle(const BattleControler* battle);
    /// Takes a skill that its unit no longer holds. A unit taken from its pool gets new skills, again and again in a
    /// long battle, so the records of those it dropped cannot wait for the battle's end.
    static void retire(const std::shared_ptr<BattleSkillData>& skill);
    /// Releases the records of each retired skill that nothing but its own records reaches, as nothing can use it any
    /// more; the others wait for a later call, while an effect in flight or a buff still holds them.
    static void releaseRetired();

    /// Leaves the skill without a level: use `create`.
    BattleSkillData(std::string_view skillId, InstanceLogical& owner, int skillType, BattleSkillData* relyonSkill);
    BattleSkillData(const BattleSkillData&) = delete;
    /// Gives the storage of its lists to the spare lists, from which the next skills take theirs.
    ~BattleSkillData() override;

    /// Forgets the live areas and bullets and, when the level is new, reads the skill's rows at it.
    virtual void updateLevel(int newLevel);
    /// Fills an empty list from rows [effect id, delay, times, interval, energy, weight], or rebinds a filled one.
    void initActionGroup(const Json& rows, Actions& actions);

    const std::string& skillId() const { return _skillId; }
    /// Resolves a level value: a whole number, or "r_c" for that cell of the level's "SkillUpdate" parameters.
    int getSkillValue(std::string_view value, std::string_view tag) const;
    /// The cooldown in frames after the owner's factor; -1 for a skill that fires once.
    int skillInitCd() const;
    /// The first effect with that id, or null.
    std::shared_ptr<SkillActionData> getActionById(std::string_view skillEffectId) const;
    /// Drops a locked target that is dead or out of use.
    void checkSkillLockTarget();

    /// Takes back all the skill has put into the battle: its areas, its circling bullets and its own buffs.
    void clearSkill();
    void resetData();
    void dispose();
    /// Lets go of every record that points back here. The skill cannot be cast afterwards.
    void releaseRecords();

    Json cfgData;
    Json skillPropParams;  ///< the level's parameters; null when it has none
    Actions skillActionArr;
    Actions hitActionArr;
    Actions tempSkillActionArr;  ///< the effects chosen for the current cast
    InstanceLogical* owner;
    int skillType;
    int leftSkillCd = 0;  ///< frames; 0 is ready, -1 never again
    Json skillLabel;
    int groupId = 0;
    int superGroupId = 0;
    std::shared_ptr<BtChooseTartgetCfg> chooseTartgetCfg;
    std::shared_ptr<BtChooseTartgetCfg> moveTargetCfg;  ///< picks the locked target
    int level = -1;
    bool isActive = false;
    std::shared_ptr<BattleSkillData> relyonSkill;
    RoleList tempChooseArr;  ///< the targets of the current cast
    float skillWaitFrame = 0;
    InstanceLogical* skillLockTarget = nullptr;
    int faceTarget = 0;
    float skillCheckRad = 0;  ///< the aim of the last selection
    TextRowsView specialEffectParam;
    TextRowsView expandArr;
    TextRowsView onStartExpandArr;
    bool isHandleAreaSkill = false;         ///< placed by touch
    std::vector<int> expandRealTimeParams;  ///< with `skill_realtime_aoe_pos`: x, y and z of its areas
    int expandRealTimeType = 0;
    int mpCost = 0;
    std::shared_ptr<BtChooseTartgetCfg> dragTartgetCfg;
    std::vector<std::shared_ptr<BattleAoeData>> aoeArr;
    std::vector<InstanceBullet*> bulletArr;
    int currentSkillMaxCd = 1;  ///< the cooldown last started, in frames
    int skillStyle = 0;         ///< the "skillType" column as written
    std::vector<std::shared_ptr<BattleBuffData>> takeBuffDatas;
    int addPassiveValue = 0;
    int followWalkMoveFrame = 0;
    PointExpand followWalkPoint;
    int juchiIndex = -1;  ///< the slot of its saw on the owner's view

protected:
    /// Reads "cdTime", when the row has it.
    void readCooldown();

private:
    /// Whether nothing reaches the skill or any of its records but those records and `holders` more references to
    /// the skill.
    bool isHeldOnlyByItsRecords(long holders) const;
    void readLevelParams();
    void readSkillRow();
    void readCastAction();
    void giveOwnBuffs(const Json& buffIds);
    /// Lists that earlier skills filled, so that the first casts of a new skill do not grow them.
    void takeSpareLists();
    void giveBackLists();

    std::string _skillId;
    int _cfgSkillCd = 0;
    const BattleControler* _battle;
    LiveSlot _slot;
};

}  // namespace cb
