/*
 * Runs two scripted parts of a battle: the tutorial's opening waves and the visit of an escort
 * car. checkMeetGuide moves both along, one step of driving per call, choosing the handler by
 * guideState for the player's car and by expandGuideStep for the escort. The escort is created and
 * equipped, drives in, and pauses the game for a guide step; startExpandGuideSecond then lets it
 * patrol and cast a chain of timed skills. A second pause follows, and endExpandGuideSecond sends
 * it off the field, where it is destroyed.
 */
#include "battle/world/BattleGuideControler.h"

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleObjControler.h"
#include "battle/core/BattleSceneManager.h"
#include "battle/presentation/CameraControler.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/skills/ChooseTrigger.h"
#include "battle/units/motion/InstancePhysics.h"
#include "battle/units/roles/InstanceHeroExpand.h"
#include "battle/world/BattleTouchControler.h"
#include "battle/world/Draws.h"
#include "battle/world/drops/BattlePropControler.h"
#include "battle/world/map/BattleMapControler.h"
#include "battle/world/map/PositionControler.h"
#include "battle/world/waves/RefreshControler.h"
#include "framework/config/GlobalParamsFunc.h"
#include "framework/services/LogsManager.h"
#include "view/wrappers/BaseViewExpand.h"

namespace cb {
namespace {

// The tutorial
const Vec2 carStartPoint{-7000, -16900};
constexpr float firstFormationZ = 35000;
constexpr float otherFormationsZ = 15000;
constexpr std::string_view ambusherId = "89101";
constexpr float ambushDistance = 10000;
constexpr std::array<float, 5> ambushDegrees{90, -90, 180, 150, 220};  ///< from the car's facing
constexpr int endlessZoom = 9999999;
constexpr float itemRingRadius = 30000;
constexpr int giftItemId = 21;
constexpr int giftCount = 6;

// The escort
constexpr std::string_view escortId = "101";
constexpr int escortSkillLevel = 5;
constexpr float escortWallMargin = 10000;
constexpr float escortLead = 10000;
constexpr float escortExitDistance = 100000;
constexpr float driveInSpeedRatio = 1.2f;
constexpr float driveOffSpeedRatio = 1.3f;
constexpr float arrivalDistance = 1000;
constexpr float arrivalDistanceInStep = 1800;  ///< while both cars face the same way
constexpr float inStepDegrees = 5;
constexpr float minPatrolDistance = 15000;
constexpr float maxPatrolDistance = 30000;
// These come on top of the first skill, so the escort casts five in all.
constexpr int extraEscortSkills = 4;
constexpr int firstSkillFrames = 30;
constexpr int skillFrames = 180;
constexpr int skillGapFrames = 5;
constexpr int farewellFrames = 30;
constexpr int afterKillAllFrames = 31;

Vec2 groundPoint(const InstanceBasic& unit) {
    return {unit.pos.x, unit.pos.z};
}

float facingDegrees(const InstanceHero& car) {
    return car.physicsView ? car.physicsView->get2dRotation() : 0;
}

// Turns a way on the ground into one step of movement. Its y is the depth axis, so a way of (0, 5)
// gives a quarter turn, straight along depth. Length does not matter, only direction, so callers
// must test for arrival themselves.
void drive(InstanceHero& car, Vec2 way, float speed) {
    const float angle = std::atan2(way.y, way.x);
    car.bindPhysics->moveByAngle(angle, speed);
    car.lookAtTargetAng(angle);
    car.updatePhysicsPos();
}

// Fills in what the monsters of one tutorial wave share. It reads currentWave, so beginWave has to
// run first.
SpawnPass tutorialPass(const RefreshControler& waves, const Json& row) {
    SpawnPass pass(waves.controler->ticket());
    pass.monster.lifeType = BattleConst::LIFE_MONSTER;
    pass.monster.wave = waves.currentWave;
    pass.monster.attrId = waves.getMonsterAttrId(row, false);
    pass.monster.attrAddId = row.find("attrAddId").asString();
    return pass;
}

Json tuningList(std::string_view id) {
    return GlobalParamsFunc::instance().getDataArray(id);
}

}  // namespace

BattleGuideControler::BattleGuideControler(BattleLogicalControler* controler)
    : controler(controler), expandHeroSkills(tuningList("expandHeroSkills")) {}

// The two skill counters must start out equal, because clearTempSkill compares them to find out
// whether each skill that was cast has also been cleared.
void BattleGuideControler::setData() {
    expandHero = nullptr;
    expandGuideStep = EscortStep::none;
    patrolIndex = totalIndex = giveOutSkillIndex = clearSkillIndex = 0;
    hasDoExpandExit = false;
}

// The player's car is moved on its own account, before the escort is looked at, and needs no
// escort to exist.
void BattleGuideControler::checkMeetGuide() {
    if (controler->guideState == GuideState::drivingIn) mainCarDoMove();
    if (!expandHero) return;
    switch (expandGuideStep) {
        case EscortStep::drivingIn: return expandCarInitMove();
        case EscortStep::fighting: return startDoExpandHeroAi();
        case EscortStep::drivingOff: return expandCarExitMove();
        default: return;
    }
}

Json BattleGuideControler::getGuideWaveCfgs() const {
    const BattleFunc& tables = BattleFunc::instance();
    return tables.getCfgDatas("LevelWave", tables.getCfgDatasByMultyKey("Level", "44444", "1", "levelWave").asString());
}

void BattleGuideControler::initWaveDrop() {
    const RefreshControler& waves = *controler->refreshControler;
    // Waves count from 1, and the drops of all of them are registered up front.
    for (int wave = 1; wave <= waves.totalWaveCount; ++wave) {
        controler->propControler->enterOneWave(wave, waves.getWaveCfg(wave).find("drop"));
    }
}

// Makes `wave` the current one, clears away the dead of the last, and returns its row with an end
// time for the camera. An endTime of 0 means none was given, and defaultEndTime takes its place.
Json BattleGuideControler::beginWave(int wave, int defaultEndTime) {
    controler->refreshControler->currentWave = wave;
    controler->refreshControler->CacheDiedMonsterAll();
    // The row is cloned because a field is added to it below, which should not end up in the
    // table.
    Json row = getGuideWaveCfgs().find(std::to_string(wave)).clone();
    const int endTime = row.find("endTime").asInt();
    row.set("targetCameraSizeEndTime", endTime != 0 ? endTime : defaultEndTime);
    return row;
}

void BattleGuideControler::firstGuideCheckMonsterWave() {
    RefreshControler& waves = *controler->refreshControler;
    // Without an end time of its own, the first wave uses the time at which the second is due.
    const Json row = beginWave(1, getGuideWaveCfgs().find("2").find("time").asInt());
    SpawnPass pass = tutorialPass(waves, row);
    float z = firstFormationZ;
    for (const Json entry : row.find("formationInfo")) {
        FormationRuleData rule;
        rule.SetData(waves.currentWave, entry[0].asInt(), controler);
        pass.monster.id = rule.GetMonsterId();
        if (rule.RefreshGraphicId()) waves.CreateMonsterByRect(pass, rule, rule.initNum, Vec2(0, z));
        // Just the first formation stands at the far depth; the second and later ones use the
        // nearer one, even if the first created nothing.
        z = otherFormationsZ;
    }
    if (!pass.battle.ended()) controler->cameraControler->oneWwaveCameraSet(row);
}

void BattleGuideControler::mainCarDoMove() {
    constexpr float tolerance = 0.01f;
    InstanceHero& car = *controler->mainHero;
    const Vec2 way = carStartPoint - groundPoint(car);
    // Only a positive distance counts, as the car comes from lower coordinates. At depth -20000 it
    // has 3100 to go and drives on; at -16800 the way is -100, so overshooting the point also
    // counts as arrival.
    if (way.x > tolerance || way.y > tolerance) return drive(car, way, car.getRunSpeed());
    // If the body cannot be placed yet, the state stays at drivingIn and the next call tries
    // again.
    if (!PositionControler::placeBodyAtView(car)) return;

    controler->guideState = GuideState::fighting;
    car.updatePhysicsPos();
    controler->mapControler->enterOneWave(getGuideWaveCfgs().find("1"), true);
}

void BattleGuideControler::guideFinishOneWave() {
    controler->guideState = GuideState::fighting;
    controler->mapControler->finishOneWave();
}

// Surrounds the car with five monsters at a fixed distance, then starts the zoom and the wave.
void BattleGuideControler::secondGuideCheckMonsterWave() {
    RefreshControler& waves = *controler->refreshControler;
    const InstanceHero& car = *controler->mainHero;
    const Json row = beginWave(2, endlessZoom);
    SpawnPass pass = tutorialPass(waves, row);
    pass.monster.id = ambusherId;
    pass.monster.formationOffset = BattleFunc::formationGridRadio / unitsPerWorldUnit;
    for (const float degrees : ambushDegrees) {
        // The angles turn with the car: if it faces 90 degrees, the entry 90 gives 180, and that
        // monster stands 10000 away towards negative x at the same depth.
        const float angle = (facingDegrees(car) + degrees) * degreesToRadians;
        pass.monster.x = car.pos.x + ambushDistance * std::cos(angle);
        pass.monster.z = car.pos.z + ambushDistance * std::sin(angle);
        waves.createMonster(pass.monster);
        // Creating a monster can end the battle, after which neither the state nor the camera may
        // be touched.
        if (pass.battle.ended()) return;
    }
    controler->guideState = GuideState::zoomingIn;
    controler->cameraControler->oneWwaveCameraSet(row);
    controler->mapControler->enterOneWave(row, true);
}

void BattleGuideControler::changeGuideState() {
    controler->guideState = GuideState::zoomingOut;
}

void BattleGuideControler::guideCreateInitDrop() {
    const Vec2 car = groundPoint(*controler->mainHero);
    // The array holds an item id and then the number of pieces to drop.
    const std::vector<int>& itemAndCount = BattleFunc::bornExpItemArr;
    controler->propControler->dropRing({9, elementOr(itemAndCount, 0), 0}, elementOr(itemAndCount, 1), car,
                                       itemRingRadius);
    controler->propControler->dropRing({8, giftItemId, 1}, giftCount, car, itemRingRadius);
}

void BattleGuideControler::createExpandHero() {
    const Json info = controler->battleData.find("heros").find(escortId);
    if (!info.isObject()) {
        expandGuideStep = EscortStep::none;
        return LogsManager::errorTag("battleError", "The battle's description has no escort car:", escortId);
    }

    // The role is hero 101 whatever its entry names, and the unit reads its row through its data.
    if (info.find("id").asString() != escortId) info.set("id", escortId);
    const BattleTicket battle = controler->ticket();
    const Json offset = tuningList("expandheroInitPos");
    // This is the lowest x offset allowed for the start. With a half width of 30000 it is -20000,
    // so a configured -25000 is raised to -20000, while -15000 stays as it is.
    const float wall = escortWallMargin - controler->mapControler->halfMapBlockWidth;
    const Vec2 start =
        groundPoint(*controler->mainHero) + Vec2(std::max(offset[0].asFloat(), wall), offset[1].asFloat());
    InstanceLogical* role =
        controler->refreshControler->showRole(Json::object({{"x", start.x},
                                                            {"z", start.y},
                                                            {"id", escortId},
                                                            {"data", info},
                                                            {"lifeType", BattleConst::LIFE_PLAYER_EXPAND},
                                                            {"camp", BattleConst::camp_player}}));
    auto* escort = dynamic_cast<InstanceHeroExpand*>(role);
    if (!escort) return;

    escort->bindPhysics->initBehaviour();
    // equipEscort works through expandHero, so the pointer has to be set before that call.
    expandHero = escort;
    equipEscort();
    if (battle.ended()) return;
    // The step changes only once the car is equipped; until then checkMeetGuide leaves it
    // standing.
    expandGuideStep = EscortStep::drivingIn;
    BattleSceneManager::otherUICallBack(BattleConst::callTs_setFurvex, 1, 100, 0);
    if (!battle.ended()) escort->startGameFurvex();
}

void BattleGuideControler::equipEscort() {
    const BattleTicket battle = controler->ticket();
    for (const Json skillId : tuningList("expandHeroDefaultSkills")) {
        if (!battle.ended()) expandHero->insertOneSkill(skillId.asInt(), escortSkillLevel);
    }
    const Json equips = Json::object();
    for (const Json text : tuningList("expandHeroDefault")) {
        const std::vector<std::string> parts = split(text.asString(), ",");
        // The running size serves as the key, which numbers the entries "0", "1" and so on. Of
        // each text the second and third fields are used: "4,7,3" gives equipId "7" and quality
        // "3".
        equips.set(std::to_string(equips.size()),
                   Json::object({{"equipId", elementOr(parts, 1)}, {"quality", elementOr(parts, 2)}}));
    }
    if (!battle.ended()) controler->addEquips(equips.dump(), true);
}

// Steers for a point ahead of the player's car, which is worked out anew on each call because that
// car may move. The higher speed lets the escort catch up.
void BattleGuideControler::expandCarInitMove() {
    const InstanceHero& car = *controler->mainHero;
    const Vec2 way = groundPoint(car) + Vec2(0, escortLead) - groundPoint(*expandHero);
    // Only negative distances keep it driving, since it comes from greater x or depth. When it is
    // 5000 too far along x it drives on; at 800 it has arrived. Depth has twice the tolerance.
    if (way.x < -arrivalDistance || way.y < -2 * arrivalDistance) {
        return drive(*expandHero, way, car.getRunSpeed() * driveInSpeedRatio);
    }
    PositionControler::placeBodyAtView(*expandHero);
    controler->setGamePlayOrPause(true);
    // The step is still drivingIn here; startExpandGuideSecond moves it on to fighting.
    BattleSceneManager::otherUICallBack(BattleConst::callTs_expandHero_guide_step, guideStep_1401, 0, 0);
}

// The game is resumed before the escort is checked, so that a missing one cannot leave the battle
// paused.
bool BattleGuideControler::resumeWithEscort() {
    controler->setGamePlayOrPause(false);
    if (expandHero) return true;
    LogsManager::errorTag("battleError", "There is no escort car to command");
    return false;
}

void BattleGuideControler::startExpandGuideSecond() {
    if (!resumeWithEscort()) return;
    // The first patrol point must exist before the step becomes fighting, as startDoExpandHeroAi
    // steers by it straight away.
    getNewTempTargetPoint(true);
    expandGuideStep = EscortStep::fighting;
    scheduleEscortSkill(firstSkillFrames);
}

// Drives the escort to its patrol point and picks the next on arrival. While a finger is on the
// screen, the point is instead reset on each call to a place diagonally off the player's car, so
// the escort follows it.
void BattleGuideControler::startDoExpandHeroAi() {
    const InstanceHero& car = *controler->mainHero;
    if (controler->touchControler->currentTouchId() != BattleTouchControler::noTouch) {
        tempEndTargetPosX = car.pos.x - escortLead;
        tempEndTargetPosZ = car.pos.z - escortLead;
    }
    const Vec2 way = Vec2(tempEndTargetPosX, tempEndTargetPosZ) - groundPoint(*expandHero);
    const bool isInStep = std::abs(facingDegrees(car) - facingDegrees(*expandHero)) <= inStepDegrees;
    // Being level with the point along either axis is enough.
    if (std::min(std::abs(way.x), std::abs(way.y)) > (isInStep ? arrivalDistanceInStep : arrivalDistance)) {
        return drive(*expandHero, way, car.getRunSpeed());
    }
    PositionControler::placeBodyAtView(*expandHero);
    getNewTempTargetPoint(true);
}

// Picks a point at a random distance from where the player's car is now; it does not move with the
// car afterwards. The direction advances a quarter turn with each counted call, so patrolIndex 5
// points the same way as 1.
void BattleGuideControler::getNewTempTargetPoint(bool isChange) {
    const float distance =
        RandomUtis::getOneRandomFromArea(minPatrolDistance, maxPatrolDistance, BattleFunc::battleViewRandomIndex, 0);
    const float angle = static_cast<float>(patrolIndex % 4) * BattleFunc::halfpi;
    const PointExpand& car = controler->mainHero->pos;
    tempEndTargetPosX = car.x + distance * BattleFunc::GetMathCos(angle);
    tempEndTargetPosZ = car.z + distance * BattleFunc::GetMathSin(angle);
    if (isChange) ++patrolIndex;
}

// Books the next random skill; the same one may be drawn twice in a row. With no skills
// configured, the chain is skipped and the closing guide step is booked instead.
void BattleGuideControler::scheduleEscortSkill(int frames) {
    if (expandHeroSkills.empty()) {
        controler->setCallBack(frames, {this, &BattleGuideControler::delayStartNextGuide}, this);
        return;
    }
    const Json skillId = expandHeroSkills[drawIndex(expandHeroSkills.size(), BattleFunc::battleViewRandomIndex)];
    controler->setCallBack(frames, {this, &BattleGuideControler::delayGiveOutSkill}, this, skillId.asString());
}

void BattleGuideControler::delayGiveOutSkill(const Value& skillId) {
    // Without an escort nothing further is booked, and the chain stops here.
    if (!expandHero) return;
    const BattleTicket battle = controler->ticket();
    InstanceHeroExpand& escort = *expandHero;
    ++giveOutSkillIndex;
    const auto skill =
        controler->objControler->createSkillData(skillId.asText(), 1, escort, BattleConst::skill_kind_oncenormal);
    ChooseTrigger::_initSkillChoose(escort, *skill);
    escort.giveOutSkill(skill);
    // The skill travels with the callback, which is how clearTempSkill knows which one to end.
    if (!battle.ended())
        controler->setCallBack(skillFrames, {this, &BattleGuideControler::clearTempSkill}, this, skill);
}

// Each cleared skill books the next until four extra ones are used up. From the start this takes
// 30 frames, five times 180 for the skills, four gaps of 5 and a farewell of 30: 980 frames.
void BattleGuideControler::clearTempSkill(const Value& skill) {
    if (auto* record = skill.as<BattleSkillData>()) record->clearSkill();
    ++clearSkillIndex;
    if (totalIndex < extraEscortSkills) {
        ++totalIndex;
        // The farewell waits until as many skills are cleared as were cast, and is not booked
        // again once it has begun.
        scheduleEscortSkill(skillGapFrames);
    } else if (!hasDoExpandExit && clearSkillIndex == giveOutSkillIndex) {
        controler->setCallBack(farewellFrames, {this, &BattleGuideControler::delayStartNextGuide}, this);
    }
}

void BattleGuideControler::delayStartNextGuide() {
    hasDoExpandExit = true;
    controler->setGamePlayOrPause(true);
    BattleSceneManager::otherUICallBack(BattleConst::callTs_expandHero_guide_step, guideStep_1402, 0, 0);
}

void BattleGuideControler::endExpandGuideSecond() {
    if (!resumeWithEscort()) return;
    endTargetPosX = 0;
    // The exit is fixed once, from the depth of the player's car at this moment; endTargetPosY
    // holds a depth, as the second part of a ground point.
    endTargetPosY = controler->mainHero->pos.z + escortExitDistance;
    expandGuideStep = EscortStep::drivingOff;
    controler->propControler->killAllEffect();
    // The wave is changed some frames after killAllEffect, not together with it.
    controler->setCallBack(afterKillAllFrames, {this, &BattleGuideControler::doRelifeWave}, this);
}

void BattleGuideControler::doRelifeWave() {
    controler->refreshControler->currentWave = escortWave;
    controler->refreshControler->CacheDiedMonsterAll();
}

void BattleGuideControler::expandCarExitMove() {
    const Vec2 way = Vec2(endTargetPosX, endTargetPosY) - groundPoint(*expandHero);
    // Depth alone decides whether it has left; the distance along x only shapes the course.
    if (std::abs(way.y) > arrivalDistance) {
        return drive(*expandHero, way, controler->mainHero->cachePhysicsNoMassSpeed * driveOffSpeedRatio);
    }
    expandGuideStep = EscortStep::none;
    // expandHero is emptied and the role taken out of its camp before it is destroyed, so that
    // neither still points to it.
    InstanceLogical* escort = std::exchange(expandHero, nullptr);
    eraseFirst(controler->campArr_1, escort);
    controler->objControler->destoryInstance(escort);
}

}  // namespace cb
