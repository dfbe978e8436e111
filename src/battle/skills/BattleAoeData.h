#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/core/BattleFwd.h"
#include "battle/skills/SkillRows.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "framework/maths/PointExpand.h"

namespace cb {

/// A timed zone of a skill that runs its own skill effects on the units around its centre. Pooled by id.
class BattleAoeData final : public Object {
public:
    /// How the centre follows the unit the area was started on.
    struct Follow {
        int mode;          ///< who carries the visual effect: 1 the owner, 2 the target, 3 a saw
        int offsetOrBone;  ///< 1 to 14 names a bone
        int offsetOrBoneIndex;
        bool turns;  ///< the offset turns with the unit
    };

    struct Attraction {
        int strength;  ///< 1/10000
        int intervalFrames;
        int radius;
    };

    explicit BattleAoeData(std::string_view id);

    /// Binds the area to the effect's owner and skill for one use.
    void setData(SkillActionData& effect);
    /// Starts the area at the point, or else where the target stands.
    void doAoeAction(InstanceLogical* target, const PointExpand* point);

    /// One tick.
    void checkAoe();
    /// One pull towards the centre.
    void checkAttract();
    /// The end of its lifetime.
    void onAoeEnd();
    /// Ends the area and returns it to its pool, once.
    void onSetToCache();
    void dispose() {}

    /// The unit that carries the area's visual effect, or null.
    InstanceLogical* getTargetRole() const;
    /// Moves the centre along with the unit it follows.
    void checkFollowOwner();

    std::string aoeId;
    Json cfgData;
    int delayFrame = 0;
    int intervalFrame = 0;
    int effectiveTimes = 0;  ///< ticks; -1 without end
    int existFrame = 0;      ///< 0 or less: no end of its own
    TextRowsView effectJsonParam;
    std::optional<Follow> followInfo;
    float angOffset = 0;  ///< radians
    int dmgCount = 0;     ///< carnival: hits left before the skill is used up
    std::shared_ptr<BtChooseTartgetCfg> chooseTartgetCfg;
    TextRowsView expandArr;
    std::vector<std::shared_ptr<SkillActionData>> skillActionArr;

    InstanceLogical* owner = nullptr;
    std::shared_ptr<BattleSkillData> skill;
    InstanceLogical* targetInstance = nullptr;
    PointExpand initTargtPos;  ///< the centre
    float dotadd = 1;          ///< duration factor
    float rangeAddValue = 1;   ///< range factor
    std::optional<Attraction> expandAttract;
    std::vector<int> useSpecialLists;  ///< the skill groups that have already aimed at this centre

private:
    void readFollow();
    void start();
    void showEffect();
    void hangSaw();
    void startAttraction();
    void tick();
    void runExpandRows();
    void triggerBoxes();
    void spendCarnivalHits(int hits);
    bool isTickDue() const;
    void end();
    void whileBusy(void (BattleAoeData::*work)());
    void poolWhenIdle();

    int _tickCallId = 0;
    bool _isEnded = true;
    bool _isPooled = false;
    bool _isBusy = false;  ///< it may end meanwhile, but must not be handed out again
};

}  // namespace cb
