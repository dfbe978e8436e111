#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/units/layers/InstanceInteractive.h"

namespace cb {

/// A role's cycle of movement AIs.
struct AIIndexData {
    int index = 0;                              ///< the row running now
    std::vector<std::vector<int>> sourceAiCfg;  ///< rows of [type, table id]
    std::vector<Json> aiCfgGroup;               ///< the "AiRush" or "AiPatrol" row of each, or null
};

struct AiRushData {
    float angle = 0;
    float speed = 0;
    int leftFrame = 0;  ///< of the current dash
    int perFrame = 0;
    int leftTimes = 0;
    int waitFrame = 0;  ///< left before the next dash
    int initWaitFrame = 0;
    std::string effectWarn;
    int warnTime = 0;  ///< frames before a dash in which the warning shows
};

struct AiPatrolData {
    int index = 0;  ///< legs started so far
    int leftTimes = 0;
    float angle = 0;
    int perFrame = 0;
    int leftFrame = 0;
    int waitFrame = 0;
};

/// A role as the rest of the battle knows it. Each frame it casts what is ready and runs its movement AI.
class InstanceLogical : public InstanceInteractive {
public:
    explicit InstanceLogical(BattleLogicalControler* controler);

    void setData(Json data) override;
    void onSetToCache() override;
    std::string ToString() const override;
    virtual void bindCollider();

    void doAiLogical() override;
    virtual void checkMoveOrAttack();
    void checkGiveSkill(const std::shared_ptr<BattleSkillData>& skill);
    /// Casts, whatever the cooldown.
    void chooseAndCast(std::shared_ptr<BattleSkillData> skill);
    /// Casts the skills that fire after a stretch of walking.
    void checkMoveSkill();
    void initFollowMoveInfo(BattleSkillData& skill) const;
    void giveFollowSkill(const std::shared_ptr<BattleSkillData>& skill);
    void insertPassiveSkill(int skillId, int skillNums, int index);

    void setAiAction(int aiaction) override { currentAiAction = aiaction; }
    /// Starts the current row of the role's AI cycle, if it has one.
    void startCheckDoAi();
    void checkDoMoveAi();
    void startDoPatrolAi(int count, int perFrame, int waitFrame);
    void initPatrolWay();
    void doPatrolAi();
    void startDoRushAi(int count, int perFrame, float spd, int waitFrame);
    void doRushToTargetAi();
    void initRushWaySpped();
    void initRushWaitFrame();
    void doRushWarn();
    void hideRushWarn();
    /// A flyer leaves the field at the end of its dash: it dies without drops.
    void doFlyDied();

    // Places for bullets to aim at. Each is handed out once to a use group.
    std::optional<PointExpand> getSpecialAoePointByGroupId(int groupId, int useGroupId);
    std::optional<PointExpand> getSpecialItemPointById(int itemId, int useGroupId);

    void onWin();
    void onLose();
    void tempHideSelf();
    void delayShowSelf();
    virtual void doAiIdle() {}
    virtual void doSightAction() {}
    virtual void setLocationType() {}
    void setWaitFrame(float /*frames*/) {}

    float formationOffset = 0;  ///< how far the chase aims past the car, in world units
    AiRushData rushAiParams;
    AiPatrolData patrolAiParams;
    InstanceEffect* effectRushWarn = nullptr;
    std::optional<AIIndexData> aiIndexData;
    std::shared_ptr<BattleSkillData> rainSkill;
    bool isRefreshDrop = true;

protected:
    /// The death of a role that its side cannot do without.
    void dieAndEndBattle();

private:
    void initAiGroup();
    Json currentAiRow() const;
    void startNextAiRow();
    bool mayActInGuide() const;
    void setAiForce(float angle, float strength);
};

}  // namespace cb
