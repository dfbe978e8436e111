#pragma once

#include <memory>

#include "battle/units/layers/InstanceBasic.h"

namespace cb {

class BattleFollowRenderView;
class SceneObject;

/// Carries the picture of a unit's attack range, and follows the unit.
class InstanceFollowRender : public InstanceBasic {
public:
    using InstanceBasic::InstanceBasic;

    void SetData(InstanceBasic* target);
    void initRotateTransform();
    void doAiLogical() override;
    void lookAtTargetWay(float x, float y, float z, int easeMoveFrame, bool isInit) override;
    void realShowView() override;
    /// Empties the range, ready for `FadeToAttack`.
    void DisplayView();
    /// Fills the range by one more of `maxCount` steps.
    void FadeToAttack(int maxCount);
    void onSetToCache() override;

    InstanceBasic* followTarget = nullptr;
    std::shared_ptr<BattleFollowRenderView> view;
    Handle<SceneObject> rotateTransform;
    int alphaCount = 0;
};

}  // namespace cb
