/*
 * Keeps a follow view on its target by copying the target's position and rotation at each
 * doAiLogical call, and fills the view's range as an attack builds up.
 */
#include "battle/units/field/InstanceFollowRender.h"

#include "battle/presentation/BattleFollowRenderView.h"
#include "engine/scene/SceneObject.h"
#include "view/wrappers/ViewTools.h"

namespace cb {

void InstanceFollowRender::SetData(InstanceBasic* target) {
    followTarget = target;
    useState = BattleConst::instance_use_normal;
    // The transform has to be found before doAiLogical, which already turns it.
    initRotateTransform();
    doAiLogical();
}

void InstanceFollowRender::initRotateTransform() {
    constexpr std::array firstChildren{0, 0, 0};
    if (view) rotateTransform = ViewTools::getChildTransByDepth(view->__cobject.get(), firstChildren);
}

void InstanceFollowRender::doAiLogical() {
    if (!followTarget) return;
    pos = followTarget->pos;
    realShowView();
    lookAtTargetAng(followTarget->rotationRad);
}

void InstanceFollowRender::lookAtTargetWay(float x, float y, float z, int /*easeMoveFrame*/, bool /*isInit*/) {
    // Turns the inner transform and leaves the view itself unrotated. Height is added to depth, as
    // both point up the screen.
    if (rotateTransform) rotateTransform->setLocalRotation(lookRotation({-x, 0, -y - z}));
}

void InstanceFollowRender::realShowView() {
    if (view) view->set3dPos(Vec3(pos.x, pos.y, pos.z) / unitsPerWorldUnit);
}

void InstanceFollowRender::DisplayView() {
    alphaCount = 0;
    if (view) view->SetRangeScale(0);
}

void InstanceFollowRender::FadeToAttack(int maxCount) {
    // Each call adds one step, so the fourth of 10 shows 0.4. DisplayView starts the count again,
    // and a maximum of 0 shows nothing.
    const float share = maxCount == 0 ? 0 : static_cast<float>(++alphaCount) / static_cast<float>(maxCount);
    if (view) view->SetRangeScale(share);
}

void InstanceFollowRender::onSetToCache() {
    if (view) {
        if (view->range) view->range->setLocalScale({1, 1, 0});
        // The view is let go just when parkView accepts it; otherwise it stays for the next use.
        if (parkView(*view)) view = nullptr;
    }
    followTarget = nullptr;
    rotateTransform = nullptr;
    InstanceBasic::onSetToCache();
}

}  // namespace cb
