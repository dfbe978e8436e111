/*
 * Gives a battle object its basic life: `setData` opens a use, `updateFrame` steps it, and
 * `onSetToCache` or `dispose` ends it. The position is kept in battle units and projected onto the
 * view by `realShowView`, so `setPos` moves both. Effects are begun by `startEffect` and then
 * either hang on a bone or stand in the world. Looped actions keep their state in `_tempAnimObj`
 * and advance through callbacks of the controller, which must be cleared before the object is
 * reused.
 */
#include "battle/units/layers/InstanceBasic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleObjControler.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/units/effects/BattleEffectData.h"
#include "battle/units/effects/InstanceEffect.h"
#include "battle/units/layers/InstanceLogical.h"
#include "battle/units/motion/InstancePhysics.h"
#include "battle/world/map/BattleLayerControler.h"
#include "battle/world/map/PositionControler.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/LogsManager.h"
#include "framework/services/PoolTools.h"
#include "view/color/ShaderTools.h"
#include "view/wrappers/ViewTools.h"

namespace cb {

namespace {

constexpr int sysActionFadeMs = 100;
/// The start time that lets a clip go on from where it is.
constexpr float fromCurrentTime = -2;

// A view that hangs under no parent is not moved to the cache container; the reference is dropped
// either way.
void releaseView(std::shared_ptr<BattleRoleView>& view) {
    if (view && view->__cobject && view->__cobject->parent()) view->setToCacheCtn();
    view = nullptr;
}

/// What makes a child of a bone with that scale come out at `wanted`.
float undoScale(float wanted, float boneScale) {
    // A child inherits its bone's scale, so 2 wanted on a bone of 0.5 needs 4. A bone scale of 0
    // cannot be undone, and the wanted value is passed through.
    return boneScale == 0 ? wanted : wanted / boneScale;
}

/// A description of its own for an effect placed at a fixed point, as fresh as a new one: one that no effect holds any
/// longer is taken again, emptied unless it holds just the keys that every description is given anew, so that a
/// battle that keeps placing such effects stops allocating for them once as many were out at once as ever before.
Json freshEffectDescription() {
    static auto& kept = *new std::vector<Json>;  // outlives every effect that holds one
    // Kept between calls, so the search goes on after the description last handed out instead of
    // starting at the front.
    static size_t next = 0;
    for (size_t looked = 0; looked < kept.size(); ++looked, ++next) {
        if (next >= kept.size()) next = 0;
        const Json& description = kept[next];
        if (!description.isOnlyHandle()) continue;
        // These are the keys that `startEffect` sets, in its order. It overwrites all three, so
        // their old values do no harm, while another key would leak into the next effect.
        const bool givenAnew = description.size() == 3 && description.keyAt(0) == "id" &&
                               description.keyAt(1) == "index" && description.keyAt(2) == "canMove";
        if (!givenAnew) description.clear();
        return kept[next++];
    }
    // Reached when each kept description is still held, or none exists yet.
    kept.push_back(Json::object());
    next = 0;
    return kept.back();
}

}  // namespace

InstanceBasic::InstanceBasic(BattleLogicalControler* controler) : controler(controler) {}

InstanceBasic::~InstanceBasic() = default;

void InstanceBasic::setData(Json data) {
    updateCount = 0;
    _viewWay = 0;
    useState = BattleConst::instance_use_normal;
    // Runs before the new data is stored, so an override still finds the data of the previous use
    // in `_data`.
    resetProperty();
    _data = std::move(data);
    if (dataId.empty()) dataId = _data.find("id").asString();
}

void InstanceBasic::resetProperty() {
    updateCount = 0;
}

std::string InstanceBasic::ToString() const {
    return dataId.empty() ? classNameOf(*this) : "id:" + dataId;
}

// The count goes up first, so `doAiLogical` sees 1 in the first frame after `setData`.
void InstanceBasic::updateFrame() {
    ++updateCount;
    doAiLogical();
    updateSpeed();
}

void InstanceBasic::setView(std::shared_ptr<BattleRoleView> view, float x, float y, float z) {
    // Setting the view it already has must not release it. A different one releases the old view
    // together with the second view.
    if (view != _myView) disposeView();
    _myView = std::move(view);
    setPos(x, y, z);
    updateView();
    setAniPlaySpeed(1);
    if (const SceneObject* node = viewNode()) {
        fmt::memory_buffer name;  // a pooled view keeps its name's storage
        fmt::format_to(fmt::appender(name), "{}{}", viewName, node->id());
        _myView->setName(std::string_view(name.data(), name.size()));
    }
}

SceneObject* InstanceBasic::viewNode() const {
    return _myView ? _myView->__cobject.get() : nullptr;
}

SceneObject* InstanceBasic::modelNode() const {
    return _myView && _myView->currentAni ? _myView->currentAni->__cobject.get() : nullptr;
}

void InstanceBasic::setViewWay(int way) {
    // `_viewWay` is 0 after `setData`, so the first call with 1 or -1 gets past this check and
    // sets the scale.
    if (way == _viewWay) return;
    _viewWay = way;
    if (_myView) _myView->setScale(way == 1 ? viewScale : -viewScale, viewScale, 1);
}

void InstanceBasic::setViewScale(float scale) {
    viewScale = scale;
    if (_myView) _myView->setScale(scale, scale, 1);
    if (_myView2) _myView2->setScale(scale, scale, 1);
}

void InstanceBasic::setViewAlpha(float alpha) {
    if (_myView) _myView->setAlpha(alpha);
    if (_myView2) _myView2->setAlpha(alpha);
}

void InstanceBasic::setRenderQueue(int queue) {
    ViewTools::setRenderQueue(modelNode(), queue);
}

void InstanceBasic::disposeView() {
    if (!_myView) return;
    releaseView(_myView);
    releaseView(_myView2);
}

void InstanceBasic::setPos(float x, float y, float z) {
    pos = {x, y, z};
    realShowView();
}

void InstanceBasic::realShowView() {
    if (!_myView) return;
    // Depth and height add up on screen: z 200 with y 50 appears as high as z 250 with y 0. Only z
    // goes into the depth value, which tells the two apart.
    const Vec3 place{pos.x / unitsPerWorldUnit, pos.y / unitsPerWorldUnit + pos.z / unitsPerWorldUnit, getDepthValue()};
    _myView->set3dPos(place);
    if (_myView2) _myView2->set3dPos(place);
}

float InstanceBasic::getDepthValue() const {
    return zorderOffset + (controler->posControler->zorderOffset + pos.z / unitsPerWorldUnit);
}

void InstanceBasic::setRotation(float degrees) {
    rotationRad = degrees * BattleFunc::angletoRad;
}

void InstanceBasic::setRotationRad(float radians) {
    rotationRad = radians;
    if (_myView) _myView->set3dRotation(0, 0, radians * BattleFunc::radtoAngle);
}

void InstanceBasic::lookAtTargetAng(float radians) {
    constexpr int easeFrames = 10;
    // The angle becomes a direction on the ground, not a place: 0 gives x 1 and z 0. The base
    // `lookAtTargetWay` does nothing, so turning is up to the override.
    lookAtTargetWay(BattleFunc::GetMathCos(radians), 0, BattleFunc::GetMathSin(radians), easeFrames, false);
}

float InstanceBasic::angleTo(const InstanceBasic& other) const {
    // Height is ignored. An object straight along x is at 0, one straight along z at a quarter
    // turn.
    return std::atan2(other.pos.z - pos.z, other.pos.x - pos.x);
}

float InstanceBasic::getRotateAngle(const InstanceBasic* originalIns, const InstanceBasic* targetIns,
                                    InstanceBasic* rotationTarget) {
    // With either end absent the answer is 0 and `rotationTarget` keeps its facing.
    if (!originalIns || !targetIns) return 0;
    const float degrees = originalIns->angleTo(*targetIns) * BattleFunc::radtoAngle;
    if (rotationTarget) rotationTarget->setRotation(degrees);
    return degrees;
}

void InstanceBasic::setAniPlaySpeed(float speed) {
    // Stored without the battle's scale, since `onOneLoopActionComp` needs the plain speed, and
    // stored even when the view needs no update.
    _aniPlaySpeed = speed;
    // An update scale of 2, a speed of 1.5 and a base of 1 show as 3.
    const float shown = controler->updateScale * speed * baseAniSpped;
    if (shown == finalAniSpeed) return;
    finalAniSpeed = shown;
    if (_myView) _myView->setPlaySpeed(shown);
}

void InstanceBasic::changeViewPauseValue(int delta) {
    // Holds add up: after two calls with 1, one with -1 leaves the animation held. Surplus
    // releases stop at 0, so they cannot cancel a later hold.
    _viewPasuseValue = std::max(_viewPasuseValue + delta, 0);
    if (_viewPasuseValue == 0) {
        resumeAction();
    } else {
        stopAction();
    }
}

InstanceEffect* InstanceBasic::createEfect(const EffectSpawn& spawn) {
    InstanceEffect* effect = startEffect(spawn, BattleFunc::cacheEffectJsonData);
    if (!effect) return nullptr;

    const std::shared_ptr<Base3DViewExpand> bone = spawn.boneKind != EffectSpawn::noBone && _myView
                                                       ? _myView->getBoneByKind(spawn.boneKind, spawn.boneIndex)
                                                       : nullptr;
    // Hanging on the bone makes the effect follow it. With `canMove` the bone only gives the
    // starting place, worked out once below.
    if (bone && _myView && !spawn.canMove) {
        attachToBone(*effect, spawn, bone);
        return effect;
    }
    const Vec3 toBone =
        bone && _myView ? (bone->worldPosition() - _myView->worldPosition()) * unitsPerWorldUnit : Vec3();
    // What is higher on screen goes into depth, which shows the same.
    placeInWorld(*effect, spawn, pos.x + spawn.ofx + toBone.x, pos.y, pos.z + spawn.ofy + toBone.y);
    return effect;
}

InstanceEffect* InstanceBasic::createEfectByFixPos(const EffectSpawn& spawn, float x, float y, float z) {
    InstanceEffect* effect = startEffect(spawn, freshEffectDescription());
    if (effect) placeInWorld(*effect, spawn, x, y, z);
    return effect;
}

InstanceEffect* InstanceBasic::startEffect(const EffectSpawn& spawn, const Json& description) {
    int frame = spawn.frame;
    // A life of -1 is endless, and an effect that does not loop would stay after its clip ended,
    // so it gets the default life.
    if (!spawn.isLoop && frame == -1) {
        LogsManager::warn("不循环的特效时长配置为-1了,", spawn.effectName);
        frame = BattleEffectData::defaultPlayFrame;
    }
    // `freshEffectDescription` recognises a reusable description by these three keys in this
    // order, so a change here needs the same change there.
    description.set("id", spawn.effectName);
    description.set("index", spawn.aniIndex);
    description.set("canMove", spawn.canMove);
    InstanceEffect* effect = controler->objControler->createEffect(description);
    if (!effect) return nullptr;

    if (effect->_myView) effect->_myView->playByIndex(spawn.aniIndex, spawn.isLoop, true);
    if (spawn.aniSpeed != -1) effect->setAniPlaySpeed(spawn.aniSpeed);
    effect->setLastFrame(frame);
    return effect;
}

void InstanceBasic::attachToBone(InstanceEffect& effect, const EffectSpawn& spawn,
                                 const std::shared_ptr<Base3DViewExpand>& bone) {
    if (effect._myView) {
        const float scale = controler->globalScale * spawn.scale;
        const Vec3 boneScale = _myView->getBoneScale(spawn.boneKind, spawn.boneIndex);
        effect._myView->setAniScale(undoScale(scale, boneScale.x), undoScale(scale, boneScale.y),
                                    undoScale(scale, boneScale.z));
        bone->addChild(effect._myView);
    }
    effect.setFollowOffest(spawn.ofx, spawn.ofy, spawn.ofz);
    // The base `getDepthValue` adds the battle's offset again, so it is taken off here: `ofz` 3
    // with an offset of 10 stores -7, which comes back to 3.
    effect.setZorderOffset(std::trunc(spawn.ofz - controler->posControler->zorderOffset));
    effect.isEffectInBody = true;
    // The view is now a child of the bone, so the position is just the offset from it.
    effect.setPos(spawn.ofx, spawn.ofy, 0);
    effect.setBoneInfo(this, bone);
}

void InstanceBasic::placeInWorld(InstanceEffect& effect, const EffectSpawn& spawn, float x, float y, float z) {
    // The fraction is cut towards zero: 1.8 becomes 1 and -1.8 becomes -1.
    effect.setZorderOffset(std::trunc(spawn.ofz));
    effect.setPos(x, y, z);
    showInWorld(effect, spawn.scale);
}

void InstanceBasic::showInWorld(InstanceEffect& effect, float scale) const {
    if (!effect._myView) return;
    controler->layerControler->a22->addChild(effect._myView);
    const float shown = controler->globalScale * scale;
    effect._myView->setAniScale(shown, shown, shown);
}

InstanceEffect* InstanceBasic::createEffect2ByEffectData(std::shared_ptr<BattleEffectData> effectData, bool isLoop,
                                                         float zorder, float aniSpeed, bool canMove) {
    const BattleEffectData& wanted = *effectData;
    const EffectSpawn spawn{.effectName = wanted.effectName,
                            .boneKind = TableUtils::getIntToString(wanted.bonePosType),
                            .boneIndex = wanted.bonePosIndex,
                            .isLoop = isLoop,
                            .ofx = wanted.exOffsetX,
                            .ofy = wanted.exOffsetY,
                            .ofz = zorder,
                            .frame = wanted.playFrame,
                            .aniIndex = wanted.aniIndex,
                            .aniSpeed = aniSpeed,
                            .scale = wanted.effectScale,
                            .canMove = canMove};
    InstanceEffect* effect =
        isEmptyInstance() ? createEfectByFixPos(spawn, wanted.fixX + spawn.ofx, wanted.fixY + spawn.ofy, wanted.fixZ)
                          : createEfect(spawn);
    if (effect) styleEffect(*effect, wanted);
    // Comes last because `wanted` refers into the descriptor, which may be taken again once it is
    // back in the pool. It goes back even when no effect was made.
    BattleEffectData::cacheOneBattleEffecData(effectData);
    return effect;
}

void InstanceBasic::styleEffect(InstanceEffect& effect, const BattleEffectData& effectData) {
    if (effectData.selfRotate != 0 && effect._myView) effect._myView->set3dRotation(0, -effectData.selfRotate, 0);
    if (!effectData.colorArry.empty()) ShaderTools::setImageColor(effect.modelNode(), effectData.colorArry);
    if (effectData.rotateParam == BattleConst::Effect_RotateType_OwnerToTarget) {
        // This sets the effect's facing through `setRotation`; the returned angle is not needed.
        getRotateAngle(effectData.owner, effectData.target, &effect);
    }
    if (effectData.effectType == BattleConst::EffectType_Bullet && effectData.target) flyToTarget(effect, effectData);
}

void InstanceBasic::flyToTarget(InstanceEffect& effect, const BattleEffectData& effectData) {
    const InstanceLogical& target = *effectData.target;
    Vec3 toBody;
    // Targets outside the player's camp are aimed at by their body bone, others by their position.
    // The bone's height goes into z, as for effects placed beside a bone, and the effect keeps its
    // own y.
    if (target.camp != BattleConst::camp_player && target._myView) {
        const auto body = target._myView->getBoneByKind(BattleConst::bone_body, 1);
        if (body) toBody = body->localPosition() * unitsPerWorldUnit;
    }
    effect.moveToOnePoint(target.pos.x + toBody.x, effect.pos.y, target.pos.z + toBody.y, effectData.bulletSpeed, {},
                          this);
}

int InstanceBasic::playSpecialSysAction(std::string_view actionName, int sysTime, int startTime, int endTime,
                                        int actionLength, float aniSpeed) {
    // Callbacks left from an earlier looped action would otherwise act on the new one.
    resetSysAction();
    // The fields go start, loop time, end, while the parameters begin with the loop time; all are
    // ints, so a swap would compile.
    _tempAnimObj = {startTime, sysTime, endTime, std::string(actionName), SysAniActionParams::Running};

    const int startFrame = BattleFunc::turnMinisecondToframe(static_cast<float>(startTime));
    const int loopFrames = BattleFunc::turnMinisecondToframe(static_cast<float>(sysTime));
    const int endFrame = BattleFunc::turnMinisecondToframe(static_cast<float>(endTime));
    // Whole loops only: 1000 ms over a segment from 200 to 500 gives 3. An empty segment gives 0,
    // which avoids dividing by zero, and the 64-bit difference cannot overflow.
    const int loops = endTime == startTime ? 0 : saturate(sysTime / (int64_t{endTime} - startTime));
    LogsManager::echo("aniSpeed:" + formatNumber(aniSpeed), viewName, loops);
    if (_myView) _myView->play(actionName, false);

    // A loop time shorter than the segment gives 0 loops, so no callback is set and the action
    // plays straight through.
    if (loops != 0) {
        controler->setLastCallBack(endFrame, endFrame - startFrame, loops - 1,
                                   {this, &InstanceBasic::onOneLoopActionComp}, this);
        controler->setCallBack(framesAtSpeed(startFrame + loopFrames, aniSpeed),
                               {this, &InstanceBasic::onSysActionComp}, this);
    }
    // The lead-in, the looping and the rest after the segment: with start 6, loop 30, end 15 and a
    // length of 24 frames, 6 + 30 + 9 = 45.
    return startFrame + loopFrames + actionLength - endFrame;
}

void InstanceBasic::resetSysAction() {
    if (_tempAnimObj.state != SysAniActionParams::Running) return;
    _tempAnimObj.state = SysAniActionParams::Idle;
    LogsManager::echo("_重置状态");
    // Only the two callbacks of the looped action go; others that this object has set stay.
    controler->clearCallBack(this, {this, &InstanceBasic::onOneLoopActionComp});
    controler->clearCallBack(this, {this, &InstanceBasic::onSysActionComp});
}

void InstanceBasic::onOneLoopActionComp() {
    if (!_myView) return;
    // The start is scaled by the play speed: 200 ms at speed 1.5 becomes 300.
    const float start = _aniPlaySpeed * static_cast<float>(_tempAnimObj.startTime);
    _myView->play(_tempAnimObj.actionName, true, true, start, sysActionFadeMs);
}

void InstanceBasic::onSysActionComp() {
    LogsManager::echo("onSysActionComp");
    // A loop callback still waiting would throw the clip back into the segment after the action
    // has moved on to its end.
    controler->clearCallBack(this, {this, &InstanceBasic::onOneLoopActionComp});
    if (_myView) _myView->play(_tempAnimObj.actionName, false, true, fromCurrentTime, sysActionFadeMs);
    _tempAnimObj.state = SysAniActionParams::Idle;
}

void InstanceBasic::onSetToCache() {
    if (_myView) {
        _myView->stop();
        // A view that went to a pool may be taken by another object, so the pointer is dropped.
        // One without a pool id stays here, hidden, for the next use.
        if (parkView(*_myView)) _myView = nullptr;
    }
    // Drops the calls still pending for this object, which would otherwise reach its next use.
    controler->clearCallBack(this);
    useState = BattleConst::instance_use_cache;
}

bool InstanceBasic::parkView(Base3DViewExpand& view) const {
    view.setActive(false);
    view.setToCacheCtn();
    // Rotation and scale are reset so that whoever shows the view next does not inherit the turn
    // or mirroring of this use.
    view.set3dRotation(0, 0, 0);
    view.setScale(1, 1, 1);
    if (viewCacheId.empty()) return false;
    PoolTools::cacheItem(viewCacheId, &view);
    return true;
}

void InstanceBasic::dispose() {
    // A second call does nothing. An object already in the cache can still be disposed, as its
    // state differs.
    if (useState == BattleConst::instance_use_destory) return;
    useState = BattleConst::instance_use_destory;
    disposeView();
}

}  // namespace cb
