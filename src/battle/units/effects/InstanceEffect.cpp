/*
 * Runs visual effects from their set-up to their return to the cache. Playing an action schedules
 * the effect's removal after the frames it lasts, and going into the cache cuts its ties to the
 * carrying unit and the message service. An effect with expand parameters also listens for the
 * late update message and is then turned and stretched towards a role, or towards the place where
 * that role was last seen.
 */
#include "battle/units/effects/InstanceEffect.h"

#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleObjControler.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/skills/SkillExpandTrigger.h"
#include "battle/units/layers/InstanceLogical.h"
#include "battle/world/map/BattleLayerControler.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/LogsManager.h"

namespace cb {

InstanceEffect::InstanceEffect(BattleLogicalControler* controler) : InstanceMove(controler) {
    classModel = BattleConst::model_effect;
}

void InstanceEffect::setData(Json data) {
    InstanceMove::setData(data);
    effectName = data.find("id").asString();
    // The object is used again from the cache, so what the last effect left behind is reset here.
    zorderOffset = 0;
    expandParams.reset();
    isEffectInBody = false;
    if (_myView) _myView->setScale(1, 1, 1);
    baseAniSpped = 1;
}

void InstanceEffect::realShowView() {
    if (!_myView) return;
    // Height and depth share the vertical screen axis. Inside a mount node the effect takes depth
    // 0 instead of its own sorting depth.
    _myView->set3dPos(pos.x / unitsPerWorldUnit, (pos.y + pos.z) / unitsPerWorldUnit,
                      isEffectInBody ? 0 : getDepthValue());
}

int InstanceEffect::playSpecialSysAction(std::string_view actionName, int sysTime, int startTime, int endTime,
                                         int actionLength, float aniSpeed) {
    const int frames =
        InstanceMove::playSpecialSysAction(actionName, sysTime, startTime, endTime, actionLength, aniSpeed);
    // The base method returns how many frames the action lasts, and the effect clears itself after
    // that time.
    setLastFrame(frames);
    return frames;
}

void InstanceEffect::onSetToCache() {
    // A second return to the cache is logged and ignored, so the clean-up below runs once per use.
    if (!checkIsUsing()) return LogsManager::echo("_这个特效已经放入缓存了,", cacheId);

    InstanceMove::onSetToCache();
    // The pointer is emptied before the carrier clears its effects by name, so it is no longer set
    // if that call leads back here. A target that is not an InstanceMove is just let go.
    if (auto* carrier = dynamic_cast<InstanceMove*>(std::exchange(_followTarget, nullptr))) {
        carrier->clearEffByName(effectName, true);
    }
    followBone.reset();
    MessageManager::removeMessage(MessageManager::EVENT_UPDATEONLATER, this);
}

void InstanceEffect::setLastFrame(int frame) {
    if (frame > 0) controler->setCallBack(frame, {this, &InstanceEffect::delayClearSelf}, this);
}

void InstanceEffect::delayClearSelf() {
    controler->objControler->destoryEffect(this);
}

void InstanceEffect::setBoneInfo(InstanceBasic* targetRole, std::shared_ptr<Base3DViewExpand> boneCtn) {
    followBone = std::move(boneCtn);
    _followTarget = targetRole;
}

void InstanceEffect::setExpandParams(const EffectExpandParams& info) {
    expandParams = info;
    doTweenAniScale();
    // Removing first keeps the effect registered once, even when parameters are set again.
    MessageManager::removeMessage(MessageManager::EVENT_UPDATEONLATER, this);
    MessageManager::registMessage(MessageManager::EVENT_UPDATEONLATER, this);
}

void InstanceEffect::doTweenAniScale() {
    if (!expandParams || expandParams->type != SkillExpandTrigger::EXPAND_TYLE_LINEEFFECT) return;
    // Remembers the full growing time, because frame itself is counted down.
    expandParams->totalFrame = expandParams->frame;
    if (expandParams->role) rememberTargetPos();
    controler->insterInstanceToArr(this);
    checkLineFollowTarget();
}

void InstanceEffect::rememberTargetPos() {
    expandParams->sourceX = expandParams->role->pos.x;
    expandParams->sourceY = expandParams->role->pos.y;
    expandParams->sourceZ = expandParams->role->pos.z;
}

void InstanceEffect::checkLineFollowTarget() {
    if (!expandParams || expandParams->type == 0) return;
    InstanceLogical*& role = expandParams->role;
    // A dead or cached role is let go, but its last position stays in the source fields, so the
    // line keeps pointing there.
    if (role && (role->hp() <= 0 || !role->checkIsUsing())) role = nullptr;
    if (role) rememberTargetPos();

    stretchLine(*expandParams);
    // Counted down after drawing, so the first drawing still sees the full time and starts at
    // length 0.
    if (expandParams->frame > 0) --expandParams->frame;
}

void InstanceEffect::stretchLine(const EffectExpandParams& line) {
    constexpr float leastStretch = 0.2f;
    const SceneObject* layer = controler->layerControler->a22->__cobject.get();
    SceneObject* object = _myView ? _myView->__cobject.get() : nullptr;
    if (!layer || !object || line.length == 0) return;

    const Vec3 from = layer->inverseTransformPoint(followBone ? followBone->worldPosition() : object->position());
    const Vec2 onScreen = Vec2(line.sourceX, line.sourceY + _followOffset.y + line.sourceZ) / unitsPerWorldUnit;
    // The end takes the depth of the start, which keeps the line flat in the layer.
    const Vec3 to(onScreen, from.z);
    object->lookAt(layer->transformPoint(to));

    // A distance of 8000 battle units with a line length of 4000 gives a stretch of 2. The lower
    // limit applies before the growth, so a growing line may still be shorter than 0.2.
    float stretch = std::max(leastStretch, glm::distance(from, to) * unitsPerWorldUnit / line.length);
    // With 5 of 10 frames left the line has half its stretch.
    if (line.frame > 0 && line.totalFrame > 0) stretch *= 1 - static_cast<float>(line.frame) / line.totalFrame;
    _myView->setScale(1, 1, stretch);
}

void InstanceEffect::receiveMessgae(std::string_view eventName, const Value& /*datas*/) {
    if (eventName == MessageManager::EVENT_UPDATEONLATER) checkLineFollowTarget();
}

}  // namespace cb
