/*
 * Places and sizes the main camera once per logic frame. `updateFrame` steps the shake, builds a
 * target from the car, the offset and the shake, limits it to the map and hands it to following or
 * zooming, unless the tutorial is zooming out. Waves and furvex mode merely choose a target size
 * and switch to zooming; the frames that follow do the work, and a finished zoom switches back to
 * following. The resting size is read once at construction, and resets return to it.
 */
#include "battle/presentation/CameraControler.h"

#include <algorithm>
#include <cmath>

#include "battle/core/BattleLogicalControler.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/units/roles/InstanceHero.h"
#include "battle/world/BattleGuideControler.h"
#include "battle/world/map/BattleMapControler.h"
#include "battle/world/waves/RefreshControler.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "framework/maths/Equation.h"
#include "view/camera/CameraTools.h"

namespace cb {

namespace {

/// A share of the remaining way in each frame, and at least so much.
struct Easing {
    float share;
    float smallestStep;

    // Returns the new value, not the step. With a share of 0.2, a gap of 10 closes by 2 in the
    // first frame.
    float operator()(float current, float target) const {
        return current + Equation::easyToTargetPos(target, current, share, smallestStep);
    }
    // The axes ease separately, so the smallest step applies to each of them.
    Vec2 operator()(Vec2 current, Vec2 target) const {
        return {(*this)(current.x, target.x), (*this)(current.y, target.y)};
    }
};

constexpr Easing followEasing{0.2f, 0.15f};
// The smallest step also serves as the tolerance at which `zoom` calls the size reached.
constexpr Easing zoomEasing{0.05f, 0.01f};
constexpr Easing tutorialReturnEasing{0.00001f, 0.00001f};
constexpr int easedFollowFrames = 5;
// The wait between the end of the tutorial's zoom in and the guide's next change of state.
constexpr int tutorialAttackFrames = 180;

// In world units.
constexpr float threnkLead = 3;
constexpr float carnivalLead = 5;
constexpr float furvexSize = 7.5f;
constexpr float pulledSize = 6.9f;

// `limit` is the full extent in battle units, centred on 0, while `value` is in world units. An
// extent worth 20 world units allows -10 to 10, so 13 becomes 10.
float withinLimit(float value, float limit) {
    const float half = limit / (2 * unitsPerWorldUnit);
    return std::max(std::min(value, half), -half);
}

}  // namespace

CameraControler::CameraControler(BattleLogicalControler* controler) : controler(controler) {
    initCameraOffset();
    // Must be read before anything zooms, as this is the size that later resets restore.
    if (camera) originorthographicSize = targetCameraSize = camera->orthographicSize;
}

void CameraControler::initCameraOffset() {
    // Renews the handle alone; the resting size remains the one read at construction.
    camera = CameraTools::getMainCamera();
}

void CameraControler::setData() {
    setNormalState();
    _shakeParams.x = _shakeParams.y = 0;
    targetCameraSize = originorthographicSize;
    targetCameraSizeEndTime = 0;
    isPull = false;
    // Without a row, leaving furvex mode before the first wave changes nothing, instead of
    // applying a row of the previous battle.
    lastWaveCfg = nullptr;
    resetCameraPos();
}

void CameraControler::onExitBattle() {
    resetCameraPos();
    _shakeParams = {.strength = 0, .intervel = 0};
}

// The offset is set even without a camera, because `updateFrame` adds it to the car's position. In
// the two modes named here the camera thus looks 3 or 5 world units ahead of the car along y.
void CameraControler::resetCameraPos() {
    if (controler->gameMode == BattleConst::battle_game_mode_threnk) cameraOffset.y = threnkLead;
    if (controler->gameMode == BattleConst::battle_game_mode_carnival) cameraOffset.y = carnivalLead;
    if (!camera) return;
    camera->object().setPosition(cameraOffset);
    camera->orthographicSize = originorthographicSize;
}

void CameraControler::setNormalState() {
    cameraState = State::Follow;
    // Set at count 100, the deadline is 105: counts 100 to 104 ease, and 105 snaps to the target.
    easeTargetFrame = controler->updateCount + easedFollowFrames;
}

void CameraControler::updateFrame() {
    // Returns before the shake is stepped, so a running shake is held rather than counted down.
    if (controler->isGameOver || controler->guideState == GuideState::drivingIn) return;
    const BattleRoleView* carView = controler->mainHero ? controler->mainHero->myView() : nullptr;
    if (!camera || !carView) return;

    // Has to come before the offsets are read, or the camera would lag one frame behind the shake.
    updateShake();
    const Vec2 shake(_shakeParams.x, _shakeParams.y);
    // The shake is added before the limits apply, so it cannot push the view past the map's edge.
    const Vec2 target = clampToMap(Vec2(carView->localPosition()) + Vec2(cameraOffset) + shake);
    // Takes precedence over both states and changes the size without moving the camera.
    if (controler->guideState == GuideState::zoomingOut) {
        returnFromTutorialZoom();
    } else if (cameraState == State::Follow) {
        follow(target);
    } else {
        zoom(target);
    }
}

// A rectangular map limits both axes, a horizontal one y and a vertical one x. With other shapes
// the target passes through unchanged.
Vec2 CameraControler::clampToMap(Vec2 target) const {
    const BattleMapControler& map = *controler->mapControler;
    const int shape = controler->mapBlockType;
    const bool isWalled = shape == BattleConst::blockMap_type_rect;
    if (isWalled || shape == BattleConst::blockMap_type_horizontal) {
        target.y = withinLimit(target.y, map.limitCameraMoveHeight);
    }
    if (isWalled || shape == BattleConst::blockMap_type_vertical) {
        target.x = withinLimit(target.x, map.limitCameraMoveWidth);
    }
    return target;
}

void CameraControler::follow(Vec2 target) {
    // Softens the hand-over after a zoom, whose position may still be short of the car when its
    // size is reached.
    if (easeTargetFrame > controler->updateCount) target = followEasing(Vec2(camera->object().localPosition()), target);
    const int mode = controler->gameMode;
    // Done after the easing, so these modes stay on the centre line and follow along y alone.
    if (mode == BattleConst::battle_game_mode_threnk || mode == BattleConst::battle_game_mode_carnival) target.x = 0;
    moveTo(target);
}

void CameraControler::zoom(Vec2 target) {
    moveTo(zoomEasing(Vec2(camera->object().localPosition()), target));
    float& size = camera->orthographicSize;
    if (std::abs(size - targetCameraSize) > zoomEasing.smallestStep) {
        size = zoomEasing(size, targetCameraSize);
        return;
    }
    // The exact value matters: `oneWwaveCameraSet` compares the size with the resting size by
    // equality.
    size = targetCameraSize;
    setNormalState();
    // The rest runs just for the tutorial's zoom in: the enemies attack, and the guide moves on
    // after the delay.
    if (controler->guideState != GuideState::zoomingIn) return;
    controler->guideState = GuideState::enemiesAttack;
    BattleGuideControler* guide = controler->guideControler.get();
    controler->setCallBack(tutorialAttackFrames, {guide, &BattleGuideControler::changeGuideState}, guide);
}

// From a closer view this snaps back at once; from a wider one it all but never arrives.
void CameraControler::returnFromTutorialZoom() {
    float& size = camera->orthographicSize;
    if (size > originorthographicSize) {
        size = tutorialReturnEasing(size, originorthographicSize);
        return;
    }
    size = originorthographicSize;
    controler->guideState = GuideState::truce;
}

// Both states move the camera through here, which keeps its depth at the offset's z and tells the
// map about each new position.
void CameraControler::moveTo(Vec2 position) {
    camera->object().setLocalPosition({position, cameraOffset.z});
    controler->mapControler->OnViewMove(position.x, position.y);
}

void CameraControler::enterOneWave(int wave) {
    const RefreshControler& waves = *controler->refreshControler;
    const Json row = waves.getWaveCfg(wave).clone();  // the table's own row serves other waves and later battles
    // Adds the wave's end time under the key that `oneWwaveCameraSet` reads. A wave without a row
    // is passed on as null.
    if (!row.isNull()) row.set("targetCameraSizeEndTime", waves.waveEndTimeMap.valueOr(wave));
    oneWwaveCameraSet(row);
}

void CameraControler::oneWwaveCameraSet(const Json& waveCfg) {
    // Stored before the early return, so a wave that begins during furvex mode can be applied when
    // the mode ends.
    lastWaveCfg = waveCfg;
    const InstanceHero* car = controler->mainHero;
    if (waveCfg.isNull() || (car && car->currentKillFurvexSchedule > 0)) return;

    if (const Json size = waveCfg.find("cameraParams")[0]; !size.isNull()) {
        // The row gives the size in battle units, the camera takes world units.
        targetCameraSize = size.asFloat() / unitsPerWorldUnit;
        isPull = targetCameraSize >= pulledSize;
        targetCameraSizeEndTime = waveCfg.find("targetCameraSizeEndTime").asFloat();
        cameraState = State::Zoom;
        return;
    }
    // A row without a size returns to the resting size, but not before the hold of the earlier
    // wave has run out.
    const bool isZoomOver = targetCameraSizeEndTime <= static_cast<float>(controler->refreshControler->gameTime);
    if (!isZoomOver || !camera || camera->orthographicSize == originorthographicSize) return;
    isPull = false;
    targetCameraSize = originorthographicSize;
    cameraState = State::Zoom;
}

// Entering zooms to 7.5, unless the wave already asks for 6.9 or more. Leaving applies the last
// wave's row again, which works only once the car's `currentKillFurvexSchedule` is no longer above
// 0.
void CameraControler::SetFurvexModelCameraState(bool isFurvex) {
    if (!isFurvex) return oneWwaveCameraSet(lastWaveCfg);
    if (!isPull) targetCameraSize = furvexSize;
    cameraState = State::Zoom;
}

// Replaces a running shake; the present offset stays until the next swing or the last frame.
void CameraControler::shakeCamera(int shakeFrame, int style, float strength, int intervel) {
    _shakeParams.frame = shakeFrame;
    _shakeParams.style = style;
    _shakeParams.strength = strength / unitsPerWorldUnit;
    _shakeParams.intervel = intervel;
}

void CameraControler::shakeCameraByParams(const Json& obj) {
    // The row holds the style before the frame count, the reverse of the parameter order.
    shakeCamera(obj[3].asInt(), obj[2].asInt(), obj[4].asFloat(), obj[5].asInt());
}

// Swings to alternate sides at multiples of `intervel` and holds in between. With 6 frames, an
// interval of 2 and strength 3, the offsets are 3, 3, -3, -3, 3 and finally 0.
void CameraControler::updateShakeParams(ShakeParams& shakeParams) {
    constexpr int horizontal = 1, vertical = 2;
    const int framesLeft = shakeParams.frame;
    if (framesLeft < 1) return;
    --shakeParams.frame;
    // The last frame returns to 0, so that no displacement outlives the shake.
    if (framesLeft == 1) {
        shakeParams.x = shakeParams.y = 0;
        return;
    }
    // Testing for 0 first avoids a division by zero; such a shake just counts down.
    if (shakeParams.intervel == 0 || framesLeft % shakeParams.intervel != 0) return;

    const bool isOddSwing = framesLeft / shakeParams.intervel % 2 != 0;
    const float offset = isOddSwing ? shakeParams.strength : -shakeParams.strength;
    // Style 1 moves x, style 2 moves y, and other styles move both by the same amount.
    shakeParams.x = shakeParams.style == vertical ? 0 : offset;
    shakeParams.y = shakeParams.style == horizontal ? 0 : offset;
}

}  // namespace cb
