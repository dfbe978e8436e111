#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "battle/skills/EffectExpandParams.h"
#include "battle/units/layers/InstanceMove.h"
#include "framework/services/MessageManager.h"

namespace cb {

/// A visual effect in the battle. It clears itself after its play time, can sit on a unit's mount point, and can
/// stretch as a line towards a role.
class InstanceEffect final : public InstanceMove, public IMessgae {
public:
    explicit InstanceEffect(BattleLogicalControler* controler);

    void setData(Json data) override;
    void realShowView() override;
    int playSpecialSysAction(std::string_view actionName, int sysTime, int startTime, int endTime, int actionLength,
                             float aniSpeed) override;
    /// Takes every effect of the same name on the same unit with it.
    void onSetToCache() override;

    /// Ends the effect after so many logic frames; 0 or less leaves it up.
    void setLastFrame(int frame);
    void delayClearSelf();

    InstanceBasic* followTarget() const { return _followTarget; }
    void setFollowTarget(InstanceBasic* target) { _followTarget = target; }
    void setFollowOffest(float ofx, float ofy, float ofz) { _followOffset = {ofx, ofy, ofz}; }
    void setBoneInfo(InstanceBasic* targetRole, std::shared_ptr<Base3DViewExpand> boneCtn);
    /// A mount node carries the effect along by itself.
    void dofollowTarget() {}

    /// Makes this a line effect, which follows its role after each frame's updates.
    void setExpandParams(const EffectExpandParams& info);
    void doTweenAniScale();
    void checkLineFollowTarget();
    void receiveMessgae(std::string_view eventName, const Value& datas) override;

    std::string effectName;
    InstanceBasic* _followTarget = nullptr;
    PointExpand _followOffset;
    std::optional<EffectExpandParams> expandParams;
    std::shared_ptr<Base3DViewExpand> followBone;
    bool isEffectInBody = false;  ///< it hangs inside a unit's mount node

private:
    void rememberTargetPos();
    void stretchLine(const EffectExpandParams& line);
};

}  // namespace cb
