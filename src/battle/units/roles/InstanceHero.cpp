/*
 * Runs the player's car: turning and wheels, bumper, hit flash, fury and the reports to the
 * scripts. Several methods take a battle ticket before calling out and check it afterwards,
 * because the battle may have ended meanwhile. The view, the rotating node and the bumper are
 * bound in separate steps, and code that needs one of them does nothing while it is absent. Fury
 * counts its frames down in doAiLogical, whereas a speed boost is measured against the
 * controller's frame counter. restoreModels puts the models back into their starting shape before
 * it lets go of them.
 */
#include "battle/units/roles/InstanceHero.h"

#include <algorithm>
#include <cmath>

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleSceneManager.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/presentation/CameraControler.h"
#include "battle/skills/AttributeExtendData.h"
#include "battle/units/motion/InstancePhysics.h"
#include "battle/world/BattleGuideControler.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "framework/maths/Equation.h"
#include "framework/services/LogsManager.h"

namespace cb {

namespace {

/// The first value of a fury report.
constexpr int gaugeFilling = 1;
constexpr int gaugeDraining = 2;

void setAngles(const Handle<SceneObject>& node, Vec3 degrees) {
    if (node) node->setLocalEulerAngles(degrees);
}

}  // namespace

InstanceHero::InstanceHero(BattleLogicalControler* controler) : InstanceLogical(controler) {
    classModel = BattleConst::model_role;
    lifeType = BattleConst::LIFE_PLAYER;
}

void InstanceHero::setData(Json data) {
    const BattleTicket battle = controler->ticket();
    InstanceLogical::setData(std::move(data));
    carHitMonsFrameMap.clear();
    carTouchCounts.clear();
    _colliderState = false;
    addForceFrame = 0;
    addForceValue = 0;
    _leftFlashFrame = 0;

    furvexCount = 0;
    killFurvexMonsterCount = 0;
    currentKillFurvexSchedule = killFurvexSchedule = 0;
    // The first entry is the kill count for the first fury; startGameFurvex moves on through the
    // list.
    currentKillCount = elementOr(BattleFunc::battleFurvexTotalNumArray, 0);
    gameFurvexSkill = makeSkill(std::to_string(BattleFunc::battleFurvexSkillId));
    reviveGameFurvexSkill = makeSkill(std::to_string(BattleFunc::battleReviveFurvexSkillId));

    if (!isShowcase() && !battle.ended()) {
        BattleSceneManager::otherUICallBack(BattleConst::callTs_setFurvex, gaugeFilling, 0, currentKillCount);
    }
    // Checked again, as the report above may itself end the battle.
    if (!battle.ended()) reportPower();
}

bool InstanceHero::isShowcase() const {
    return controler->gameMode == BattleConst::battle_game_mode_display;
}

void InstanceHero::setView(std::shared_ptr<BattleRoleView> view, float x, float y, float z) {
    InstanceLogical::setView(std::move(view), x, y, z);
    _lunziRotate = {};
    _leftFlashFrame = 0;
    _renders.clear();
    if (SceneObject* model = modelNode()) {
        for (Renderer* renderer : model->getComponentsInChildren<Renderer>(true)) _renders.emplace_back(renderer);
    }
    // Clears the red that a flash may have left in the materials; it needs the renderers gathered
    // above.
    setGlow(0);
    showInitialParts();
    findWheels();
}

void InstanceHero::showInitialParts() {
    if (!_myView) return;
    for (const std::string& part : isExpandHero ? BattleFunc::car2InitHideSlot : BattleFunc::carInitHideSlot) {
        _myView->showOrHideSlot(part, false);
    }
    // Shown after the others are hidden, so a part on both lists ends up visible.
    for (const std::string& part : BattleFunc::carInitShowSlot) _myView->showOrHideSlot(part, true);
}

// The first two children only roll, the next two also steer. If the path is not found all four
// stay null, and setAngles skips them.
void InstanceHero::findWheels() {
    SceneObject* model = modelNode();
    const SceneObject* wheels = model ? model->findPath("rotateCtn/zc03/zc_t_jot/ctn_lunzi") : nullptr;
    const auto wheel = [&](int index) { return wheels ? wheels->childAt(index) : nullptr; };
    houlun1 = wheel(0);
    houlun2 = wheel(1);
    qianlun1 = wheel(2);
    qianlun2 = wheel(3);
}

// The model's first child is the part that turns. Until this has run, neither easing nor wheel
// turning has any effect.
void InstanceHero::initRotateTransform() {
    const SceneObject* model = modelNode();
    rotateTransform = model ? model->childAt(0) : nullptr;
}

void InstanceHero::bindCollider() {
    InstanceLogical::bindCollider();
    SceneObject* body = bodyNode();
    if (!body) return;
    body->setLocalEulerAngles({});

    // The body's second box is the bumper, so the order of the box components matters.
    BoxCollider2D* bumper = nullptr;
    int boxes = 0;
    body->forEachComponent<BoxCollider2D>([&](BoxCollider2D& box) {
        if (++boxes == 2) bumper = &box;
    });
    // Measured only when no bumper is bound, so that binding again does not take an already scaled
    // size for the original.
    if (bumper && !boxCollider) {
        initBoxSize = bumper->size().x;
        initBoxPos = bumper->offset();
    }
    boxCollider = bumper;
    setColliderVisible(_colliderState);
    // Has an effect only on a switched-on bumper; a strip keeps its size.
    setColliderSize(1, false, true);
}

void InstanceHero::doAiLogical() {
    const BattleTicket battle = controler->ticket();
    InstanceLogical::doAiLogical();
    if (battle.ended()) return;
    if (_leftFlashFrame > 0) {
        // Counted down before drawing, so the last step draws with 0 frames left, which puts the
        // glow out.
        --_leftFlashFrame;
        checkHitFlash();
    }
    updateFurvexFrame();
}

void InstanceHero::onSetToCache() {
    restoreModels();
    // The base class comes second because restoring needs the view and nodes still in place.
    InstanceLogical::onSetToCache();
}

void InstanceHero::dispose() {
    restoreModels();
    InstanceLogical::dispose();
}

/// The models may go to another car, which takes the bumper's measures from them and starts facing along x.
void InstanceHero::restoreModels() {
    if (boxCollider) {
        boxCollider->setOffset(initBoxPos);
        boxCollider->setSize({initBoxSize, 1});
    }
    currentLookAng = 0;
    // Must run before the rotating node is dropped below, and before the scale is counted, which
    // depends on the angle.
    setRotationRad(0);
    countPhysicsScale();
    if (_myView) _myView->setEffectDanQiActive(false, false);
    boxCollider = nullptr;
    rotateTransform = qianlun1 = qianlun2 = houlun1 = houlun2 = nullptr;
    _renders.clear();
}

void InstanceHero::lookAtTargetAng(float ang) {
    // The model's yaw runs against the battle angle: a quarter turn of +pi/2 becomes -90 degrees.
    currentLookAng = -(ang * BattleFunc::radtoAngle);
    doEaseLookAtWay();
}

void InstanceHero::doEaseLookAtWay() {
    constexpr float slowestTurn = 0.1f;  // degrees a frame
    constexpr float fastestTurn = 15;
    if (!rotateTransform) return;
    const float from = rotateTransform->localEulerAngles().y;
    const float turn =
        Equation::easyToTargetAngle(currentLookAng, from, BattleFunc::carRotateEaseParams, slowestTurn, 1);
    if (turn == 0) return;

    // From yaw 0 an eased turn of -40 is cut to -15; rotationRad then becomes about +0.26 and the
    // physics view stands at +15 degrees.
    const float yaw = from + std::clamp(turn, -fastestTurn, fastestTurn);
    rotationRad = -(yaw * BattleFunc::angletoRad);
    setAngles(rotateTransform, {0, yaw, 0});
    countPhysicsScale();
    if (physicsView) physicsView->set3dRotation(0, 0, -yaw);
}

// Turns at once, without easing, and leaves the look target and the physics view alone, so the
// caller must recount the scale.
void InstanceHero::setRotationRad(float value) {
    rotationRad = value;
    setAngles(rotateTransform, {0, -value * BattleFunc::radtoAngle, 0});
}

void InstanceHero::countPhysicsScale() {
    const float across = std::cos(rotationRad);
    const float deep = std::sin(rotationRad);
    // Blends the two squared lengths by heading. With squareA 4 and squareB 1 the scale is 2 along
    // x, 1 across it and about 1.58 at 45 degrees.
    if (physicsView) physicsView->setScale(std::sqrt(across * across * squareA + deep * deep * squareB), 1, 1);
}

void InstanceHero::updatePhysicsPos() {
    InstanceLogical::updatePhysicsPos();
    // The model follows the physics view, so the base class has to place that first.
    if (_myView && physicsView) _myView->set3dPos(physicsView->localPosition());
    turnWheels();
}

void InstanceHero::turnWheels() {
    if (!bindPhysics || !rotateTransform) return;
    const float spin = glm::length(bindPhysics->velocity()) * BattleFunc::carLunziSpeedRatio * 6;
    // The steering wheels show how far the car still has to turn, and straighten as it reaches its
    // heading.
    const float steer = Equation::getAngDis(rotateTransform->localEulerAngles().y, currentLookAng, 1);
    _lunziRotate = {wrapDegrees(_lunziRotate.x + spin), std::clamp(steer, -180.0f, 180.0f), 0};
    setAngles(qianlun1, _lunziRotate);
    setAngles(qianlun2, _lunziRotate);
    setAngles(houlun1, {_lunziRotate.x, 0, 0});
    setAngles(houlun2, {_lunziRotate.x, 0, 0});
}

float InstanceHero::getRunSpeed() const {
    const int boostFrames = addForceFrame - controler->updateCount;
    if (boostFrames <= 0) return cachePhysicsNoMassSpeed;
    // The boost fades evenly to nothing at addForceFrame. With a value of 0.2 and carAddSpeedValue
    // 0.1, 30 frames left add 0.6 and 15 add 0.3.
    return cachePhysicsNoMassSpeed + addForceValue * static_cast<float>(boostFrames) * BattleFunc::carAddSpeedValue;
}

void InstanceHero::disableDanQi() {
    if (_myView) _myView->setEffectDanQiActive(false, currentKillFurvexSchedule > 0);
}

void InstanceHero::hitedflash(int frame, int /*colorStyle*/) {
    // A hit during a flash is ignored rather than restarting it. Refusing zero frames also keeps
    // the division in checkHitFlash valid.
    if (_leftFlashFrame > 0 || frame <= 0) return;
    _leftFlashFrame = _totalFlashFrame = frame;
    checkHitFlash();
}

void InstanceHero::checkHitFlash() {
    constexpr float brightest = 0.6f;
    if (hp() <= 0) return;
    // Runs from 1 through 0 to -1. In a flash of 10 frames the glow is 0 at 10 left, 0.6 at 5 and
    // 0 again at 0.
    const float fromMiddle = static_cast<float>(_leftFlashFrame) / (static_cast<float>(_totalFlashFrame) * 0.5f) - 1;
    setGlow((1 - std::abs(fromMiddle)) * brightest);
}

void InstanceHero::setGlow(float red) {
    for (const Handle<Renderer>& renderer : _renders) {
        if (renderer && renderer->material()) renderer->material()->setColor("_EmissionColor", {red, 0, 0, 1});
    }
}

void InstanceHero::setColliderVisible(bool value) {
    // Switched off, the bumper shrinks to a strip across the car's nose.
    constexpr float stripOffset = 0.62f;
    constexpr float stripWidth = 0.1f;
    // Stored even without a bumper, so that bindCollider can apply it later, and before
    // setColliderSize, which reads it.
    _colliderState = value;
    if (!boxCollider) return;
    if (value) {
        boxCollider->setOffset(initBoxPos);
        setColliderSize(fromRatio(attr(BattleConst::attr_bulletradio)) + 1, false, true);
    } else {
        boxCollider->setOffset({stripOffset, initBoxPos.y});
        boxCollider->setSize({stripWidth, 1});
    }
}

void InstanceHero::setColliderSize(float scale, bool isFurvex, bool isAdd) {
    if (!boxCollider) return;
    // A switched-off bumper grows only for a gain in fury reach, and the loss of that reach turns
    // it back into the strip. Other changes leave it as it is.
    if (_colliderState || (isFurvex && isAdd)) {
        // The unscaled height is 1, so scale 1.5 gives one and a half times the first width and a
        // height of 1.5.
        boxCollider->setSize({initBoxSize * scale, scale});
    } else if (isFurvex) {
        setColliderVisible(false);
    }
}

void InstanceHero::startGameFurvex() {
    // When the fury skill ends the battle, the counters below stay as they were.
    if (isCarnival() || !startFurvex(BattleFunc::battleFurvexDuration, gameFurvexSkill)) return;
    const std::vector<int>& gauges = BattleFunc::battleFurvexTotalNumArray;
    ++furvexCount;
    killFurvexMonsterCount += currentKillCount;
    // The last entry repeats. With gauges of 10 and 20 the targets run 10, 20, 20, and the spent
    // kills add up to 10, 30, 50.
    currentKillCount = elementOr(gauges, std::min<std::ptrdiff_t>(furvexCount, std::ssize(gauges) - 1));
}

void InstanceHero::startAdFurvex() {
    if (isCarnival()) return;
    const BattleTicket battle = controler->ticket();
    // Shows a full gauge first. This fury leaves the kill counters and the next target untouched.
    BattleSceneManager::otherUICallBack(BattleConst::callTs_setFurvex, gaugeFilling, 100, 0);
    if (!battle.ended()) startFurvex(BattleFunc::battleReviveFurvexDuration, reviveGameFurvexSkill);
}

bool InstanceHero::startFurvex(int seconds, const std::shared_ptr<BattleSkillData>& skill) {
    const BattleTicket battle = controler->ticket();
    // Set before the skill is given out, so that a speed change it causes already sees the fury
    // running. A new start replaces the time left instead of adding to it.
    killFurvexSchedule = currentKillFurvexSchedule = seconds * BattleFunc::battleLogicalFrame;
    giveOutSkill(skill);
    if (battle.ended()) return false;
    controler->cameraControler->SetFurvexModelCameraState(true);
    return true;
}

void InstanceHero::updateFurvexFrame() {
    constexpr int reportInterval = BattleFunc::battleLogicalFrame / 2;
    if (currentKillFurvexSchedule <= 0) return;
    const BattleTicket battle = controler->ticket();
    // Reports twice a second and once more at 0. For 300 frames at 30 a second, the first report
    // comes with 285 left, as 95 percent.
    if (--currentKillFurvexSchedule % reportInterval == 0) {
        const int percent = killFurvexSchedule > 0 ? currentKillFurvexSchedule * 100 / killFurvexSchedule : 0;
        BattleSceneManager::otherUICallBack(BattleConst::callTs_setFurvex, gaugeDraining, percent, 0);
    }
    if (battle.ended() || currentKillFurvexSchedule > 0) return;
    disableDanQi();
    controler->cameraControler->SetFurvexModelCameraState(false);
}

void InstanceHero::changeHp(float value) {
    const bool isInTutorial =
        controler->checkGuideBattle() || controler->guideControler->expandGuideStep >= EscortStep::drivingIn;
    // A deadly blow is dropped whole, not trimmed: with hp 5 and a change of -8 the hp stays 5.
    // The base class still runs, with 0.
    if (isInTutorial && hp() + value <= 0) value = 0;

    const BattleTicket battle = controler->ticket();
    InstanceLogical::changeHp(value);
    if (!battle.ended()) reportHp(hp());
    if (!battle.ended() && value > 0) controler->playSound(SoundConst::car_addhp, -1);
}

void InstanceHero::reportHp(float value) {
    if (isExpandHero) return;
    BattleSceneManager::heroUICallBack(this, BattleConst::callTs_herohp, floorToInt(value), floorToInt(maxHp()));
}

void InstanceHero::reportPower() {
    if (!isCarnival() || !attrData) return;
    BattleSceneManager::otherUICallBack(BattleConst::callTs_power, attrData->calculatePower(), 0, 0);
}

void InstanceHero::changeEnergy(float value) {
    InstanceLogical::changeEnergy(value);
    if (isExpandHero || isShowcase()) return;
    BattleSceneManager::heroUICallBack(this, BattleConst::callTs_heroEnergy, 0, floorToInt(value));
}

void InstanceHero::onAttrChange(AttrId attrId, int oldValue, int newValue) {
    InstanceLogical::onAttrChange(attrId, oldValue, newValue);
    const bool isFuryReach = attrId == BattleConst::attr_furvexbulletRadio;
    if ((isFuryReach || attrId == BattleConst::attr_bulletradio) && boxCollider) {
        // Comparing old and new values tells a gain from a loss, which setColliderSize needs for
        // fury reach.
        setColliderSize(fromRatio(newValue) + 1, isFuryReach, oldValue < newValue);
        LogsManager::echo("boxClooider", newValue);
    } else if (attrId == BattleConst::attr_speed && !isCarnival()) {
        onSpeedChange(oldValue, newValue);
    }
}

void InstanceHero::onSpeedChange(int oldValue, int newValue) {
    // Gains so early come from setting the car up.
    constexpr int settlingFrames = 10;
    // A loss stops only the effect; a boost under way runs to its end, since addForceFrame is
    // kept.
    if (oldValue >= newValue) return disableDanQi();
    const int now = controler->updateCount;
    // A gain during a boost does not renew or strengthen it.
    if (now < settlingFrames || addForceFrame >= now) return;
    addForceValue = fromRatio(newValue - oldValue);
    // This is the frame at which the boost ends, not its length.
    addForceFrame = now + BattleFunc::carAddSpeedFrame;
    if (_myView) _myView->setEffectDanQiActive(true, currentKillFurvexSchedule > 0);
}

void InstanceHero::doRelive(float newHp, std::shared_ptr<SkillActionData> skillAct) {
    const BattleTicket battle = controler->ticket();
    InstanceLogical::doRelive(newHp, std::move(skillAct));
    if (!battle.ended()) reportHp(newHp);
}

}  // namespace cb
