/*
 * Runs one battle from its description to its end. setData resets the shared state, reads the
 * description, sets up the sub-controllers and only then registers for updates; updateFrame drives
 * rules, followers, batches, physics and camera in a fixed order; dispose unregisters first and
 * hands the instances back after that. The sub-controllers hold a pointer to this object and meet
 * through its lists, flags and main hero. Many steps can end the battle while it is being worked
 * on, so sequences go through a ticket, which is asked again before work continues. The rest
 * serves commands from the interface, global passives and the lookup of instances by scene object.
 */
#include "battle/core/BattleLogicalControler.h"

#include "battle/core/BattleDebugHitControler.h"
#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogsManager.h"
#include "battle/core/BattleObjControler.h"
#include "battle/core/BattleSceneManager.h"
#include "battle/core/CarParts.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/presentation/BattleTweenControler.h"
#include "battle/presentation/CameraControler.h"
#include "battle/presentation/PerformanceControler.h"
#include "battle/presentation/RoleHealthBar.h"
#include "battle/presentation/quads/BattleDamageRenderControler.h"
#include "battle/presentation/quads/BattleItemRenderControler.h"
#include "battle/presentation/quads/BattleShadowControler.h"
#include "battle/skills/PassiveSkillData.h"
#include "battle/skills/PassiveSkillTrigger.h"
#include "battle/units/effects/InstanceBullet.h"
#include "battle/units/field/InstanceCarnival.h"
#include "battle/units/field/InstanceEquip.h"
#include "battle/units/field/InstanceFollowRender.h"
#include "battle/units/roles/InstanceBossObstacle.h"
#include "battle/units/roles/InstanceEmpty.h"
#include "battle/units/roles/InstanceHeroExpand.h"
#include "battle/world/BattleFunctionControler.h"
#include "battle/world/BattleGuideControler.h"
#include "battle/world/BattleRogueData.h"
#include "battle/world/BattleSoundControler.h"
#include "battle/world/BattleStatisticsControler.h"
#include "battle/world/BattleTouchControler.h"
#include "battle/world/drops/BattlePropControler.h"
#include "battle/world/drops/InstanceBox.h"
#include "battle/world/grid/BattleGridControler.h"
#include "battle/world/map/BattleLayerControler.h"
#include "battle/world/map/BattleMapControler.h"
#include "battle/world/map/PositionControler.h"
#include "battle/world/waves/FormationControler.h"
#include "battle/world/waves/RefreshControler.h"
#include "engine/core/ScopedValue.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/SceneObject.h"
#include "framework/maths/RandomUtis.h"
#include "framework/services/TimerManager.h"
#include "framework/utils/CommonUtil.h"

namespace cb {

namespace {

// Keeps a seed from the clock short enough to read off the log and type in again: a stamp ending
// in 123456 gives just that number.
constexpr int clockSeedRange = 1000000;
constexpr int drawsSkippedAfterSeeding = 30;

Json objectOrEmpty(const Json& node) {
    return node.isObject() ? node : Json::object();
}

// Asked both when a passive is added and when it is cleared, so clearing has to happen while
// isActive is still true; otherwise the entry and its effect stay.
bool isGlobalPassive(const PassiveSkillData& passive) {
    return passive.effectType == BattleConst::passive_effect_global_attr && passive.isActive;
}

/// The scene object of the instance's view, or null.
const SceneObject* viewObjectOf(const InstanceBasic* ins) {
    // The one source of the key for the instance map: adding and removing both go through it, so
    // they agree on the id as long as the view has not changed in between.
    return ins && ins->myView() ? ins->myView()->__cobject.get() : nullptr;
}

}  // namespace

BattleLogicalControler::BattleLogicalControler(std::shared_ptr<Base3DViewExpand> ctn, int gameMode)
    : rogueData(std::make_unique<BattleRogueData>()), gameMode(gameMode) {
    // Each of these gets a controller that is still being built. A constructor in this list can
    // count only on the ones above it, as the pointers below are still null.
    performanceControler = std::make_unique<PerformanceControler>(this);
    cameraControler = std::make_unique<CameraControler>(this);
    tweenControler = std::make_unique<BattleTweenControler>(this);
    objControler = std::make_unique<BattleObjControler>(this);
    statistControler = std::make_unique<BattleStatisticsControler>(this);
    layerControler = std::make_unique<BattleLayerControler>(this, std::move(ctn));
    guideControler = std::make_unique<BattleGuideControler>(this);
    gridControler = std::make_unique<BattleGridControler>(this);
    posControler = std::make_unique<PositionControler>(this);
    formationControler = std::make_unique<FormationControler>(this);
    mapControler = std::make_unique<BattleMapControler>(this);
    touchControler = std::make_unique<BattleTouchControler>(this);
    propControler = std::make_unique<BattlePropControler>(this);
    refreshControler = std::make_unique<RefreshControler>(this);
    soundControler = std::make_unique<BattleSoundControler>(this);
    functionControler = std::make_unique<BattleFunctionControler>(this);
    shadowControler = std::make_unique<BattleShadowControler>(this);
    itemRenderControler = std::make_unique<BattleItemRenderControler>(this);
    damageRenderControler = std::make_unique<BattleDamageRenderControler>(this);
    debugHitControler = std::make_unique<BattleDebugHitControler>(this);

    // Made last, since they need objControler and may reach for the others. These placeholders
    // live as long as the controller, and the first two get fresh data in resetPlaceholders for
    // each battle.
    emptyInstance1 = &objControler->make<InstanceEmpty>();
    emptyInstance2 = &objControler->make<InstanceEmpty>();
    tempInstanceCtn = &objControler->make<InstanceMove>();
    tempInstanceCtn->setData(Json::object({{"id", "ctn"}}));
}

BattleLogicalControler::~BattleLogicalControler() = default;

// Setting up

void BattleLogicalControler::setData(const Json& description) {
    startClock();
    // The last battle's churn of bodies and contacts is left behind.
    Physics2D::renewWorld();
    battleData = description;
    // The common state is reset first because the description then overwrites parts of it, such as
    // isGuide and addCoin. The sub-controllers need values from the description, mapBlockType
    // among them. initGame registers for updates and so comes last: no frame can reach a battle
    // that is half set up.
    ticket().run([&] { initCommonData(); }, [&] { readDescription(); }, [&] { setUpSubControlers(); },
                 [&] { initGame(); });
}

// Also used by the showcase, which never calls readDescription, so whatever a battle needs a
// defined start value for belongs here.
void BattleLogicalControler::initCommonData() {
    _allInstanceMap.clear();
    mainHero = nullptr;
    battleState = BattleConst::battleState_out;
    isGameOver = isGuide = false;
    guideState = GuideState::none;
    campCreateNums1 = campCreateNums2 = 0;
    globalScale = 1;
    addCoin = addExp = 0;
    initLifeTypeMap();
    setBattleSpeed(updateScale);
    ticket().run([&] { seedRandomStreams(); }, [&] { resetPlaceholders(); });
}

// Runs twice in a full battle: here from initCommonData, so that nothing made before the
// description is read draws from unseeded streams, and again once the description's seed is known.
// A debug seed wins over both, and 0 means a seed from the clock.
void BattleLogicalControler::seedRandomStreams() {
    if (BattleDebugTool::debugRandomSeed != 0) randomSeed = BattleDebugTool::debugRandomSeed;
    const bool isFromClock = randomSeed == 0;
    if (isFromClock) randomSeed = CommonUtil::GetTimeMiniStamp() % clockSeedRange;

    // Both streams start from the same seed but advance separately, so a draw from one does not
    // shift the numbers of the other.
    RandomUtis::setOneRandomYinzi(randomSeed, drawsSkippedAfterSeeding, BattleFunc::battleRandomIndex);
    RandomUtis::setOneRandomYinzi(randomSeed, drawsSkippedAfterSeeding, BattleFunc::battleViewRandomIndex);
    // Only a seed from the clock is logged, as it is known nowhere else. Entered as the debug seed
    // or as the description's seed, it starts the same streams again.
    if (isFromClock) BattleLogsManager::battleEcho("battle 设置随机种子:", randomSeed, "用来做复盘用");
}

void BattleLogicalControler::resetPlaceholders() {
    emptyInstance1->setData(Json::object({{"id", "1001"}}));
    emptyInstance1->setCamp(BattleConst::camp_player);
    emptyInstance2->setData(Json::object());
    emptyInstance2->setCamp(BattleConst::camp_enemy);
    // Has to follow the lines above: the skill is created with emptyInstance2 as its owner, which
    // by then needs its data and its camp.
    defaultHitSkill = objControler->createSkillData(BattleFunc::defaultHitSkillId, 1, *emptyInstance2,
                                                    BattleConst::skill_kind_noraml);
}

void BattleLogicalControler::readDescription() {
    hideViewLevel = battleData.find("hideViewLevel").asInt();
    // Without the entry the earlier setting stays; any number other than 0 counts as 1.
    if (battleData.has("isOpenVibrate")) isVibrate = battleData.find("isOpenVibrate").asInt() == 0 ? 0 : 1;
    globalAttrMap = Json::object();
    readUserData();
    *rogueData = BattleRogueData(objectOrEmpty(battleData.find("rogueData")));
    // Replaces the seed that the first seeding chose. A 0 here makes the next step draw a new one
    // from the clock.
    randomSeed = rogueData->seed;
    ticket().run([&] { seedRandomStreams(); }, [&] { readMapType(); }, [&] { calculatePreCfgData(); });
}

void BattleLogicalControler::readUserData() {
    userData = objectOrEmpty(battleData.find("userData"));
    Json passiveSkills = battleData.find("passiveSkills");
    // The debug skill is added to the description's list, or to a new one when there is no list,
    // so it works in any battle.
    if (BattleDebugTool::debugPassiveSkillId != 0) {
        if (!passiveSkills.isArray()) passiveSkills = Json::array();
        passiveSkills.push(std::to_string(BattleDebugTool::debugPassiveSkillId));
    }
    // The list beside userData is the one that counts. Removing the inner one first makes sure
    // that an old list does not survive when the description has none.
    userData.remove("passiveSkills");
    if (!passiveSkills.isNull()) userData.set("passiveSkills", passiveSkills);
}

// Has to run before setUpSubControlers, which passes mapBlockType on to formationControler. Only
// the first cell of the column is used.
void BattleLogicalControler::readMapType() {
    const Json mapType = BattleFunc::instance().getCfgDatasByMultyKey("Level", battleData.find("stageId").asString(),
                                                                      battleData.find("levelId").asString(), "mapType");
    mapBlockType = mapType[0].asInt();
}

void BattleLogicalControler::calculatePreCfgData() {
    isGuide = battleData.find("isGuide").asBool();
    if (isGuide) guideState = GuideState::drivingIn;
    // This and the speed below are optional and keep their former value when absent, whereas
    // isGuide is read anew each time.
    if (battleData.has("isAutoSkill")) isAutoSkill = battleData.find("isAutoSkill").asBool();
    if (battleData.has("battleSpeed")) updateScale = battleData.find("battleSpeed").asFloat();

    const Json economy = battleData.find("economyAttrs");
    // Bonuses arrive in parts of ratioOne and are kept as fractions: a value of half ratioOne
    // becomes 0.5.
    addExp = economy.find(BattleConst::economy_exp_add).asFloat() / BattleConst::ratioOne;
    const Json coinBonus = economy.find(BattleConst::economy_coin_add);
    addCoin = coinBonus.asFloat() / BattleConst::ratioOne;
    if (!coinBonus.isNull()) BattleLogsManager::battleEcho("金币万分比加成:", coinBonus);
}

// The order matters. refreshControler gets the description only after the controllers above it are
// ready, and its initData is the last chance for a main hero to appear: without one the battle is
// left on the spot. posControler and the guide's drops come after that check and so can count on
// the hero. The debug controller is set up only if the whole chain went through.
void BattleLogicalControler::setUpSubControlers() {
    // clang-format off
    const bool isRunning = ticket().run(
        [&] { mapControler->setData(); },
        [&] { formationControler->setData(mapBlockType); },
        [&] { performanceControler->setData(); },
        [&] { cameraControler->setData(); },
        [&] { tweenControler->setData(); },
        [&] { statistControler->setData(); },
        [&] { touchControler->SetData(); },
        [&] { functionControler->setData(); },
        [&] { shadowControler->SetData(); },
        [&] { itemRenderControler->SetData(); },
        [&] { damageRenderControler->SetData(); },
        [&] { propControler->setData(); },
        [&] { refreshControler->initData(battleData); },
        [&] { if (!mainHero) exitBattle(); },
        [&] { posControler->setData(); },
        [&] { if (checkGuideBattle()) guideControler->initWaveDrop(); });
    // clang-format on
    if (isRunning) debugHitControler->setData();
}

void BattleLogicalControler::initGame() {
    registerDriver();
    // A second callback beside the one for frames, used for health bars and the speed label.
    // stopRunning has to remove both, or they would call into a controller that has been disposed
    // of.
    CommonUtil::timeManagerOnGUI.add({this, &BattleLogicalControler::updateOnGui});
}

// Shared with the showcase, which wants frames but not the callback on the GUI. stopRunning names
// the same object and method to take it off again.
void BattleLogicalControler::registerDriver() {
    startTime = CommonUtil::GetTimeMiniStamp();
    TimerManager::instance().registObjUpdate({this, &BattleControler::onceUpdateFrame}, this);
}

// The frame

void BattleLogicalControler::updateFrame() {
    if (_isGamePause) return;
    // Rules run on every battleFrameRatio-th call, with a ratio of 2 on calls 2, 4 and 6, while
    // the steps after them run on each call. Batches and physics also wait for isFrameDt.
    // Followers and tweens move before the batches are filled, so what is drawn has this frame's
    // positions, and physics stands still once the game is over. The ticket is taken once and
    // passed down, so an end inside updateRules is noticed here too.
    const BattleTicket battle = ticket();
    // clang-format off
    battle.run(
        [&] { if (++_intervalUpdateCount % BattleFunc::battleFrameRatio == 0) updateRules(battle); },
        [&] { doRunUpdateLater(); },
        [&] { RunFollowInstanceUpdate(); },
        [&] { tweenControler->updateFrame(); },
        [&] { guideControler->checkMeetGuide(); },
        [&] { propControler->updateFrame(); },
        [&] { if (isFrameDt) updateBatches(battle); },
        [&] { if (isFrameDt && !isGameOver) stepPhysics(); },
        [&] { cameraControler->updateFrame(); },
        [&] { mapControler->UpdateFrame(); });
    // clang-format on
}

void BattleLogicalControler::updateRules(BattleTicket battle) {
    // Counts rule steps, not frames, and goes up first so that all the steps below see the same
    // number. Delayed calls run after the units have moved.
    ++updateCount;
    // clang-format off
    battle.run(
        [&] { refreshControler->updateFrame(); },
        [&] { touchControler->UpdateFrame(); },
        [&] { runInstanceUpdate(); },
        [&] { posControler->updateFrame(); },
        [&] { doDelayCallFunc(); },
        [&] { doUpdateCallFunc(); });
    // clang-format on
}

void BattleLogicalControler::updateBatches(BattleTicket battle) {
    // A quick battle goes without shadows and damage numbers, but its items are still updated.
    if (!isQucikBattle()) {
        followShadows();
        shadowControler->UpdateFrame();
    }
    itemRenderControler->UpdateFrame();
    // Asked again because the item update may have ended the battle, and the damage renderer has
    // then been shut down by dispose.
    if (!battle.ended() && !isQucikBattle()) damageRenderControler->UpdateFrame();
}

/// Every living enemy's shadow to its view, in list order. What a shadow's move reads lies scattered in memory, so the
/// walk asks for it a few enemies ahead, each link of it further ahead than the one found through it; and it hands
/// each enemy the renderer, which the enemy would otherwise find through a line of its own memory.
void BattleLogicalControler::followShadows() {
    constexpr int spacing = 4;
    BattleShadowControler& shadows = *shadowControler;
    walkForwardFetchingAhead<InstancePerformance::shadeLinks, spacing>(
        campArr_2, [&](const InstanceLogical* enemy) { enemy->followShade(shadows); },
        [&](const InstanceLogical* enemy, int link) { enemy->fetchShadeLink(link, shadows); });
}

void BattleLogicalControler::stepPhysics() {
    Physics2D::simulate(takePhysicsTime());
}

void BattleLogicalControler::updateOnGui() {
    updateAllBloodPos();
    battleDebugTool->drawSpeedLabel();
}

void BattleLogicalControler::updateAllBloodPos() {
    const auto follow = [](InstanceLogical* role) {
        if (role->hpBar) role->hpBar->followTarget();
    };
    walkForward(allUpdateHealthBarArr, follow);
    // A unit of the car's side stands for a while after it dies (a turret whose time ran out), and its emptied bar
    // stays over it until both go: a bar left where the screen showed the unit would float apart as the camera moves.
    walkForward(diedArr_1, follow);
}

// Leaving

void BattleLogicalControler::exitBattle() {
    if (isDisposed()) return;
    // The flag holds just while dispose runs and then returns to its former value, so code called
    // from there can tell leaving from normal play.
    const ScopedValue exiting(_isExiting, true);
    dispose();
}

// Updates stop first, so that no callback meets a battle that is half taken apart. Statistics are
// closed and sent while the units still exist. Units go back before the map and the remaining
// instances, and the base class follows when the lists are empty. A derived class may already have
// called the same helpers, so each of them must bear a second call.
void BattleLogicalControler::dispose() {
    stopRunning();
    statistControler->onExitBattle();
    statistControler->startSendStatistics();
    gridControler->onExitBattle();
    posControler->onExitBattle();
    touchControler->ExitBattle();
    shadowControler->OnDisable();
    itemRenderControler->OnDisable();
    damageRenderControler->OnDisable();

    poolRoles();
    mapControler->OnDispose();
    poolTheRest();
    BattleControler::dispose();

    BattleSkillData::onExitBattle(this);
    // The physics world is shared by all controllers. A showcase does not use it, and on leaving
    // must not throw away contacts that belong to a battle.
    if (gameMode != BattleConst::battle_game_mode_display) Physics2D::discardPendingContacts();
}

void BattleLogicalControler::stopRunning() {
    stopClock();
    objCallBackMap.clear();
    // Cleared only if it still points here; a controller that has taken over in the meantime keeps
    // its place.
    if (BattleSceneManager::controler == this) BattleSceneManager::controler = nullptr;
    CommonUtil::timeManagerOnGUI.remove({this, &BattleLogicalControler::updateOnGui});
    // Must name the same pair as registerDriver, or the entry is not found and frames keep coming.
    TimerManager::instance().deleteObjUpdate(0, {this, &BattleControler::onceUpdateFrame}, this);
    BattleLogsManager::battleEcho("退出战斗----");
}

void BattleLogicalControler::poolRoles() {
    // The dead are included, as a unit moved to a died list is no longer among the living ones.
    // Units that wait outside these four lists follow in the next line.
    for (RoleList* roles : {&campArr_2, &campArr_1, &diedArr_1, &diedArr_2}) objControler->destoryInstanceArr(*roles);
    objControler->destoryWaitingRoles();
}

void BattleLogicalControler::poolTheRest() {
    // The bullet lists are only emptied, without a call to objControler, unlike the lists below.
    bulletArr_1.clear();
    bulletArr_2.clear();
    objControler->destoryInstanceArr(_boxItemArr);
    objControler->destoryInstanceArr(carnivalArray);
    objControler->destoryInstanceArr(_equipArr);
    objControler->destoryInstanceArr(_allInstanceArr, true);
    objControler->destoryInstanceArr(obstracleArr);
    objControler->destoryInstanceArr(followArr);
    globalPassiveAttrMap.clear();
    gridMapArr.clear();
    debugHitControler->onExitBattle();
}

void BattleLogicalControler::destroyViews() {
    for (const RoleList* roles : {&campArr_1, &diedArr_1}) {
        for (const InstanceLogical* role : *roles) {
            // Bars, black screen and layer are each checked, since a unit may have no bar and a
            // battle can end before the others are made.
            if (role->hpBar) role->hpBar->destory();
        }
    }
    if (performanceControler->blackScreen) performanceControler->blackScreen->destory();
    if (layerControler->a) layerControler->a->destory();
}

// Commands

void BattleLogicalControler::receiveUIHandle(int handleType, int parm1, int parm2, int parm3, int parm4) {
    if (isDisposed()) {
        BattleLogsManager::battleWarn("no battle is running for the command", handleType);
        return;
    }
    // What the four numbers mean depends on the command, and unknown commands are ignored.
    // Commands that touch the car check for it themselves, because the interface may send one
    // after the car has gone.
    switch (handleType) {
        case BattleConst::call_battle_touchDown: touchControler->OnTouchDown(); break;
        case BattleConst::call_battle_touchMove: touchControler->OnTouchMove(); break;
        case BattleConst::call_battle_touchUp: touchControler->OnTouchUp(); break;
        case BattleConst::call_battle_relSkill:
            if (mainHero) mainHero->onCheckGiveEnergySkill(false);
            break;
        // In order: the skill id, the packed amount, 1 for an active skill, and 1 if this pick
        // closes the choice.
        case BattleConst::call_battle_addBuffe: addChosenSkill(parm1, parm2, parm3 == 1, parm4 == 1); break;
        case BattleConst::call_battle_addCoin: propControler->onChooseBuffBack(); break;
        case BattleConst::call_battle_reduceBuffe:
            // Only active skills, marked by a third number of 1, can be taken away; for others
            // nothing happens and no warning is logged.
            if (InstanceHero* car = parm3 == 1 ? carForCommand() : nullptr) car->deleteOneSkill(parm1, parm2);
            break;
        // 1 pauses and any other number resumes.
        case BattleConst::call_battle_play_pause: _isGamePause = parm1 == 1; break;
        case BattleConst::call_battle_continue: guideState = parm1; break;
        case BattleConst::call_battle_create_guide_second_waveMonster:
            if (carForCommand()) guideControler->secondGuideCheckMonsterWave();
            break;
        case BattleConst::call_battle_fuhuo: reviveMainHero(); break;
        case BattleConst::call_battle_getSkillDemage: statistControler->getSkillDemage(); break;
        case BattleConst::call_battle_use_cixi: propControler->leftCiXiTime = parm1; break;
        case BattleConst::call_battle_expandHero_guide_2:
            // 1 starts this part of the guide and 2 ends it; other numbers do nothing.
            if (parm1 == 1) guideControler->startExpandGuideSecond();
            if (parm1 == 2) guideControler->endExpandGuideSecond();
            break;
        default: break;
    }
}

// A pointer that is set is not enough: the unit behind it may be out of use, hence checkIsUsing.
// The warning is logged here, so callers just return on null.
InstanceHero* BattleLogicalControler::carForCommand(bool isExpandHero) const {
    InstanceHero* car = isExpandHero ? guideControler->expandHero : mainHero;
    if (!isDisposed() && car && car->checkIsUsing()) return car;
    BattleLogsManager::battleWarn(isExpandHero ? "there is no escort car to command" : "there is no car to command");
    return nullptr;
}

void BattleLogicalControler::addChosenSkill(int skillId, int amount, bool isActiveSkill, bool endsChoice) {
    constexpr int slotsPerCount = 10000;
    // Taken before the car is touched, because adding a skill can end the battle and a ticket
    // taken later would not show that.
    const BattleTicket battle = ticket();
    InstanceHero* car = carForCommand();
    if (!car) return;
    if (isActiveSkill) {
        car->insertOneSkill(skillId, amount);
    } else {
        // For a passive skill one number carries two: 30002 means 3 and 2. The second part
        // therefore has to stay below 10000.
        car->insertPassiveSkill(skillId, amount / slotsPerCount, amount % slotsPerCount);
    }
    // Without a car the method has returned above, so the choice then stays open.
    if (endsChoice && !battle.ended()) propControler->onChooseBuffBack();
}

void BattleLogicalControler::reviveMainHero() {
    InstanceHero* car = carForCommand();
    if (!car) return;
    // Cleared before play resumes: while it is set, updateFrame skips physics, and the old battle
    // result would still stand.
    isGameOver = false;
    refreshControler->battleResult = BattleConst::battleResult_none;
    // The delayed-call form: a car brought back under the enemy is untouchable for its first second.
    ticket().run([&] { setGamePlayOrPause(false); }, [&] { car->doRelive(Value(car->maxHp())); },
                 [&] { car->startAdFurvex(); });
}

void BattleLogicalControler::addEquips(const std::string& equipDataStr, bool isExpandHero) {
    const InstanceHero* car = carForCommand(isExpandHero);
    if (!car) return;
    const CarParts parts(*car);
    // Only the main car gets the base set, and it goes on before the equipment so that the
    // equipment is shown over it.
    if (!isExpandHero) parts.showBaseSet();
    parts.showEquipment(TableUtils::jsonStrToObj(equipDataStr));
}

void BattleLogicalControler::addSkills(const std::string& skillDataStr, bool isExpandHero) {
    const BattleTicket battle = ticket();
    // An empty text means no skills and returns before carForCommand, so it causes no warning
    // about a missing car.
    InstanceHero* car = skillDataStr.empty() ? nullptr : carForCommand(isExpandHero);
    if (!car) return;
    for (const Json skill : TableUtils::jsonStrToObj(skillDataStr)) {
        // Asked before each skill, because the one inserted before it may have ended the battle
        // and `car` must not be used after that.
        if (battle.ended()) return;
        const std::optional<int> id = parseInt(skill.find("skillId").asString());
        const std::optional<int> level = parseInt(skill.find("skillLevel").asString());
        if (id && level) {
            car->insertOneSkill(*id, *level);
        } else {
            // A faulty entry is logged and skipped; those after it are still added.
            BattleLogsManager::battleError("a skill needs a whole \"skillId\" and \"skillLevel\"", skill);
        }
    }
}

void BattleLogicalControler::showCarDisplay(const std::string& equipDataStr, const std::string& skillDataStr,
                                            bool isExpandHero) {
    addEquips(equipDataStr, isExpandHero);
    addSkills(skillDataStr, isExpandHero);
}

void BattleLogicalControler::playSound(std::string_view soundName, int lastTime) {
    soundControler->playSound(soundName, lastTime);
}

void BattleLogicalControler::playSoundByParams(const Value& obj) {
    constexpr int nameCell = 2;
    // The row comes either as a ready list of strings or as JSON. In both the name is the third
    // cell: ["a", "b", "hit"] plays "hit".
    const StrArr1* row = obj.unbox<StrArr1>();
    playSound(row ? elementOr(*row, nameCell) : obj.asJson()[nameCell].asString());
}

// Services to the units

void BattleLogicalControler::setBattleSpeed(float value) {
    // debugBattleSpeed is a share of ratioOne: at ratioOne the value stands as given, at half of
    // it a speed of 2 becomes 1. The scale is stored before the loop, so an instance that reads it
    // while its own speed is set again gets the new one.
    updateScale = static_cast<float>(BattleDebugTool::debugBattleSpeed) * value / BattleConst::ratioOne;
    for (InstanceBasic* instance : _allInstanceArr) instance->setAniPlaySpeed(instance->_aniPlaySpeed);
}

void BattleLogicalControler::showBattle() {
    if (layerControler->rootCtn) layerControler->rootCtn->addChild(layerControler->a);
    // Lifts the pause even when there is no root to attach the layer to.
    _isGamePause = false;
}

void BattleLogicalControler::initUpdateCampProp(const RoleList& roles) {
    walkForward(roles, [](InstanceLogical* role) {
        role->setHp(role->maxHp());
        role->initSomeAttr();
    });
}

// Returns true only if the passive was recorded and applied. Nothing prevents a second entry for
// the same passive; clearOnePassiveAttr removes them all.
bool BattleLogicalControler::insterGlobalPassive(PassiveSkillData& passive) {
    if (isDisposed() || !isGlobalPassive(passive)) return false;
    const BattleTicket battle = ticket();
    BattleLogsManager::debugRoleEcho(passive.owner, "触发被动技能:", passive.skillId());
    // The log line above can lead to other code that ends the battle, and an entry added after
    // that would outlive the cleanup.
    if (battle.ended()) return false;
    // The parameters are copied, so clearing later takes back exactly what was added here, even if
    // the passive's own parameters have changed by then.
    const GlobalPassiveAttrDefine definition{std::make_shared<const IntArr2>(passive.skillLogicalParams),
                                             shared(&passive)};
    globalPassiveAttrMap.push_back(definition);
    // Works from the local definition rather than the list's element, which may move if the call
    // adds or removes entries. The final 1 applies the effect, and clearOnePassiveAttr passes -1
    // to undo it.
    PassiveSkillTrigger::runOnePassiveGlobalAttr(passive, definition.attr.get(), nullptr, 1);
    return true;
}

void BattleLogicalControler::clearOnePassiveAttr(PassiveSkillData& passive) {
    if (!isGlobalPassive(passive)) return;
    // Walks backwards, so erasing an entry does not shift those still to be visited: in [A, P, B,
    // P] both P go and A and B are each looked at once.
    for (size_t i = globalPassiveAttrMap.size(); i-- > 0;) {
        // The bound is checked again because the call below may itself shorten the list.
        if (i >= globalPassiveAttrMap.size() || globalPassiveAttrMap[i].passive.get() != &passive) continue;
        // Taken out of the list before its effect is undone, so a nested call for the same passive
        // cannot find it and undo it twice.
        const GlobalPassiveAttrDefine definition = std::move(globalPassiveAttrMap[i]);
        globalPassiveAttrMap.erase(globalPassiveAttrMap.begin() + static_cast<std::ptrdiff_t>(i));
        PassiveSkillTrigger::runOnePassiveGlobalAttr(passive, definition.attr.get(), nullptr, -1);
    }
}

// Keyed by the id of the view's scene object; an instance without a view is not entered. Whichever
// way the entry is made, a later instance with the same id replaces the earlier one.
void BattleLogicalControler::setInstanceToMap(InstanceBasic* ins) {
    const SceneObject* object = viewObjectOf(ins);
    if (!object) return;
    if (_spareInstanceEntries.empty()) {
        _allInstanceMap[object->id()] = ins;
        return;
    }
    // Reuses a map node that removeInsFromMap put aside, which saves an allocation. The key of a
    // node may be changed only while it is outside the map, as here.
    auto entry = std::move(_spareInstanceEntries.back());
    _spareInstanceEntries.pop_back();
    entry.key() = object->id();
    entry.mapped() = ins;
    auto placed = _allInstanceMap.insert(std::move(entry));
    // If the id was already there, insert leaves the old entry unchanged and returns the node
    // unused. The instance is therefore written here in both cases, and the node goes back to the
    // spares.
    placed.position->second = ins;
    if (placed.node) _spareInstanceEntries.push_back(std::move(placed.node));
}

// Has to be called while the instance still has its view, as the id is read from it; afterwards
// the entry could not be found and would keep pointing at the instance.
void BattleLogicalControler::removeInsFromMap(InstanceBasic* ins) {
    const SceneObject* object = viewObjectOf(ins);
    if (!object) return;
    if (auto entry = _allInstanceMap.extract(object->id())) _spareInstanceEntries.push_back(std::move(entry));
}

// Expects the id of a scene object, not one from the config tables, and gives null for an id that
// was never entered or has been removed.
InstanceBasic* BattleLogicalControler::getInstanceByInsId(int insId) const {
    const auto found = _allInstanceMap.find(insId);
    return found == _allInstanceMap.end() ? nullptr : found->second;
}

bool BattleLogicalControler::checkExpandHeroWave() const {
    return refreshControler->currentWave == BattleGuideControler::escortWave && battleData.find("isGuide").asBool();
}

}  // namespace cb
