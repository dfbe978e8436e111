/*
 * Turns the tracked finger into movement of the main car. OnTouchDown stores the finger's id and
 * start point, UpdateFrame measures the drag from there in each logic frame, and OnTouchUp lets
 * go. The game mode chooses between joystick and lateral drive, and only the joystick reports to
 * the scripts. The touch that ends the tutorial is also handled here, and starts the ordinary
 * waves.
 */
#include "battle/world/BattleTouchControler.h"

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleSceneManager.h"
#include "battle/units/motion/InstancePhysics.h"
#include "battle/units/roles/InstanceHero.h"
#include "battle/world/BattleGuideControler.h"
#include "battle/world/waves/RefreshControler.h"
#include "engine/render/Screen.h"
#include "framework/utils/CommonUtil.h"

namespace cb {
namespace {

// These numbers are sent to the scripts as they are, so both sides must agree on them.
enum JoystickReport { FingerDown = 1, Steering = 2, FingerUp = 3 };

/// How far a drag across the whole screen moves the car.
constexpr float screenWideDrag = 80000;
constexpr float laneHalfWidth = 35000;

void reportJoystick(JoystickReport what, int a = 0, int b = 0) {
    BattleSceneManager::otherUICallBack(BattleConst::callTs_touchBack, what, a, b);
}

}  // namespace

// Carnival mode goes back to the joystick for its boss waves, so the answer can change during a
// battle.
bool BattleTouchControler::isLateralDrive() const {
    return controler->gameMode == BattleConst::battle_game_mode_threnk ||
           (controler->gameMode == BattleConst::battle_game_mode_carnival &&
            !controler->refreshControler->isBossWave());
}

void BattleTouchControler::UpdateFrame() {
    const int state = controler->guideState;
    const bool isCutscene =
        state == GuideState::zoomingIn || state == GuideState::enemiesAttack || state == GuideState::zoomingOut;
    if (controler->isGameOver || isCutscene) return;

    // Stays zero without a finger. Lateral drive still runs then, because the car must keep moving
    // forward; the joystick leaves the car to friction.
    Vec2 drag;
    if (_currentTouchId == noTouch) {
        controler->mainHero->bindPhysics->updateFriction();
    } else {
        CommonUtil::getTouchExpandPosById(_currentTouchId, currentTouchPos);
        drag = {currentTouchPos.x - touchDownPos.x, currentTouchPos.y - touchDownPos.y};
    }
    if (isLateralDrive()) {
        driveLaterally(drag.x);
    } else if (drag != Vec2()) {
        steerByJoystick(drag.x, drag.y);
    }
}

void BattleTouchControler::steerByJoystick(float dx, float dy) {
    const float angle = std::atan2(dy, dx);
    mainHeroLookAtAngle(angle);
    // Rounds down, also below zero: a drag of (3, 4) reports 53 degrees, and (3, -4) reports -54.
    reportJoystick(Steering, floorToInt(angle * 180 / pi));
}

void BattleTouchControler::driveLaterally(float dx) {
    InstanceHero& car = *controler->mainHero;
    // On a screen 1000 pixels wide, a drag of 10 pixels moves the car 800 units. The lower bound
    // of 1 avoids a division by zero.
    const float x = car.pos.x + dx * screenWideDrag / static_cast<float>(std::max(Screen::width, 1));
    car.setPos(std::clamp(x, -laneHalfWidth, laneHalfWidth), car.pos.y, car.pos.z + car.walkSpeed());
    car.lookAtTargetAng(BattleFunc::halfpi);
    // The next drag is measured from here. Otherwise the same distance would be added again in
    // each frame, while the joystick needs its start point to stay fixed.
    touchDownPos = currentTouchPos;
}

void BattleTouchControler::mainHeroLookAtAngle(float ang) {
    InstanceHero& car = *controler->mainHero;
    car.bindPhysics->moveByAngle(ang, car.getRunSpeed());
    car.lookAtTargetAng(ang);
}

void BattleTouchControler::OnTouchDown() {
    const BattleTicket battle = controler->ticket();
    _currentTouchId = CommonUtil::getCurrentTouchDownId(_currentTouchId, touchDownPos);
    if (!isLateralDrive()) reportJoystick(FingerDown, floorToInt(touchDownPos.x), floorToInt(touchDownPos.y));
    // The report above runs script code, so the ticket taken first tells whether the battle is
    // still on.
    if (controler->guideState == GuideState::awaitingTouch && !battle.ended()) endTutorial();
}

// The tutorial flags are cleared before the wave data is set up and the scripts are told, so that
// both find an ordinary battle. The first wave check comes last, and is left out if the battle
// ended in the meantime.
void BattleTouchControler::endTutorial() {
    const BattleTicket battle = controler->ticket();
    controler->isGuide = false;
    controler->guideState = GuideState::none;
    controler->refreshControler->initRefreshData();
    BattleSceneManager::otherUICallBack(BattleConst::callTs_guide_finish, 1, 0, 0);
    if (!battle.ended()) controler->refreshControler->startCheckMonstWave();
}

void BattleTouchControler::OnTouchUp() {
    // Lifting some other finger changes nothing while the tracked one is still down.
    if (_currentTouchId == noTouch || !CommonUtil::checkTouchIdHasUp(_currentTouchId)) return;
    _currentTouchId = noTouch;
    if (!isLateralDrive()) reportJoystick(FingerUp);
}

}  // namespace cb
