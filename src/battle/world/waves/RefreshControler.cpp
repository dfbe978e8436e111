/*
 * Runs a battle's timetable of waves. initData loads the level's waves into maps of type, start
 * and end, creates the heroes and sets a callback for each wave up to the next boss; each callback
 * makes its wave the current one and hands it to the map, camera, drops and spawning. Meanwhile
 * updateFrame moves the clock on once a second, and onMonsterDied decides when the field is clear
 * enough to win. Many of these steps can end the battle, so a BattleTicket is checked before the
 * code goes on.
 */
#include "battle/world/waves/RefreshControler.h"

#include "battle/core/BattleDebugTool.h"
#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleSceneManager.h"
#include "battle/presentation/CameraControler.h"
#include "battle/presentation/quads/BattleItemRenderControler.h"
#include "battle/skills/AttributeExtendData.h"
#include "battle/units/roles/InstanceHero.h"
#include "battle/world/BattleFunctionControler.h"
#include "battle/world/BattleGuideControler.h"
#include "battle/world/BattleRogueData.h"
#include "battle/world/BattleTouchControler.h"
#include "battle/world/drops/BattlePropControler.h"
#include "battle/world/map/BattleMapControler.h"
#include "framework/config/ConfigManager.h"
#include "framework/services/LogsManager.h"
#include "framework/services/PoolTools.h"

namespace cb {
namespace {

constexpr int hordeWaveType = 1;
constexpr int bossWaveType = 2;

constexpr int framesPerSecond = BattleFunc::battleLogicalFrame;
// This must stay a multiple of framesPerSecond, because advanceClock tests it only on frames that
// complete a second.
constexpr int refillFrames = 2 * framesPerSecond;
constexpr int totalTimeReportFrames = 10 * framesPerSecond;
constexpr int escortDelayFrames = 2 * framesPerSecond;

constexpr int tutorialStartX = -30000;
constexpr int tutorialStartZ = -50000;
constexpr int showcaseZ = -8000;

}  // namespace

void RefreshControler::initData(const Json& data) {
    // Taken before the first call that could end the battle, so that each later step can ask
    // whether this same battle is still running.
    const BattleTicket battle = controler->ticket();
    battleData = data;
    // Clears the maps of the last battle before initProperty fills them. The other way round, the
    // new timetable would be lost.
    forgetWaves();
    controler->guideControler->setData();
    initProperty();
    gameTime = BattleDebugTool::debugGameTime != 0 ? BattleDebugTool::debugGameTime : controler->rogueData->time;
    controler->cameraControler->initCameraOffset();
    if (controler->checkGuideBattle()) {
        // The start position has to be in battleData before initCreateHeros runs.
        battleData.set("xpos", tutorialStartX);
        battleData.set("zpos", tutorialStartZ);
    }

    if (!battle.ended()) initCreateHeros();
    if (battle.ended() || !controler->mainHero) return;
    announceBattle();
    if (battle.ended()) return;

    if (controler->checkGuideBattle()) {
        controler->guideControler->firstGuideCheckMonsterWave();
    } else {
        startCheckMonstWave();
    }
    for (const auto rule :
         {BattleFunctionControler::evolve_anewSkill, BattleFunctionControler::evolve_startGameUpgrade}) {
        if (!battle.ended()) controler->functionControler->ExecuteFunctionSkill(rule);
    }
}

void RefreshControler::announceBattle() {
    InstanceHero& car = *controler->mainHero;
    if (isCarnival()) car.attrData->carnivalAttack = car.getAttrValue(BattleConst::attr_attack);
    // Hands over the address of the car's position, so the renderer follows the car without
    // further calls. The pointer holds only as long as the car exists.
    if (controler->itemRenderControler) controler->itemRenderControler->targetPoint = &car.pos;
    BattleSceneManager::otherUICallBack(BattleConst::callTs_dark, levelCfg.find("dark").asInt(),
                                        floorToInt(car.getAttrValue(BattleConst::attr_dark)), 0);
}

void RefreshControler::initDisplayData(const Json& data) {
    const BattleTicket battle = controler->ticket();
    battleData = data;
    // initProperty is not called here, so the wave count stays at 0 and no wave is scheduled for
    // the showcase.
    forgetWaves();
    controler->cameraControler->initCameraOffset();
    battleData.set("xpos", 0);
    battleData.set("zpos", showcaseZ);
    initCreateHeros();
    if (!battle.ended() && controler->mainHero) controler->touchControler->mainHeroLookAtAngle(showcaseAngle);
}

// Puts the counters back to 0 but leaves the timetable in place, so the next startCheckMonstWave
// begins again at wave 1.
void RefreshControler::initRefreshData() {
    currentWave = _highestWave = 0;
    controler->guideControler->expandGuideStep = EscortStep::awaited;
    LogsManager::echo("gameTime", gameTime);
}

void RefreshControler::forgetWaves() {
    currentWave = _highestWave = totalWaveCount = 0;
    battleResult = BattleConst::battleResult_none;
    bossLogical = nullptr;
    bossStep = 0;
    _isStopTime = false;
    waveTypeMap.clear();
    waveStartTimeMap.clear();
    waveEndTimeMap.clear();
    currentRuleDics.clear();
    currentDiedMonDics.clear();
    // The strays' lists keep their storage for the next battle's.
    for (auto& [wave, strays] : currentResetPosMonsterDics) PoolTools::cacheDicChildList(strays);
    currentResetPosMonsterDics.clear();
}

void RefreshControler::initProperty() {
    const BattleFunc& tables = BattleFunc::instance();
    levelCfg =
        tables.getCfgDatasByKey("Level", battleData.find("stageId").asString(), battleData.find("levelId").asString());
    const std::string waveGroupId = BattleDebugTool::debugWaveId != 0 ? std::to_string(BattleDebugTool::debugWaveId)
                                                                      : levelCfg.find("levelWave").asString();
    totalWaveCfg = tables.getCfgDatas("LevelWave", waveGroupId);
    // The test is for the shared empty table itself, not for emptiness. It is replaced by an
    // object that belongs to this battle alone.
    if (totalWaveCfg.isSameNode(ConfigManager::emptyTable)) totalWaveCfg = Json::object();
    totalWaveCount = oriTotalCount = totalWaveCfg.size();

    // Rows are looked up by number, so the table's keys must run from 1 to its size without gaps.
    for (int wave = 1; wave <= oriTotalCount; ++wave) {
        const Json row = getWaveCfg(wave);
        const int endTime = row.find("endTime").asInt();
        waveTypeMap[wave] = row.find("waveType").asInt();
        waveStartTimeMap[wave] = row.find("time").asInt();
        // A wave without an end time ends when the next one starts: if wave 2 starts at 30, wave 1
        // ends at 30. The last wave has no next row to borrow from, so without its own end time it
        // gets 0.
        waveEndTimeMap[wave] = endTime != 0 ? endTime : getWaveCfg(wave + 1).find("time").asInt();
    }
    if (controler->gameMode == BattleConst::battle_game_mode_endless) extendEndlessSchedule();
    if (waveTypeMap.empty()) LogsManager::errorTag("waveError", "这关没有配boss波次:" + waveGroupId);
}

void RefreshControler::startCheckMonstWave() {
    const BattleTicket battle = controler->ticket();
    LogsManager::echo("startCheckMonstWave");
    int overdueCount = 0;
    // Scheduling goes on from the current wave and stops after the first boss wave, so the waves
    // behind a boss wait for another call. At gameTime 100 a wave that ended at 98 is skipped,
    // while one that ended at 99 is still entered.
    for (int wave = currentWave + 1; wave <= totalWaveCount && !battle.ended(); ++wave) {
        // Victory needs the last wave, however late.
        const bool isOver = waveEndTimeMap.valueOr(wave) < gameTime - 1 && wave != totalWaveCount;
        if (!isOver && !scheduleWave(wave, overdueCount)) break;
    }
}

bool RefreshControler::scheduleWave(int wave, int& overdueCount) {
    const BattleTicket battle = controler->ticket();
    // At least 1, which also keeps the division below from dividing by zero.
    const auto speed = static_cast<float>(std::max(BattleDebugTool::waveRefreshSpeed, 1));
    const float seconds = static_cast<float>(waveStartTimeMap.valueOr(wave) - gameTime) / speed;
    const bool isOverdue = seconds < 0;
    const int type = waveTypeOf(wave);

    // Overdue waves enter one frame apart, beginning a second and a frame from now, so they keep
    // their order and do not all spawn in the same frame.
    const int entryFrames = isOverdue ? framesPerSecond + ++overdueCount : ceilToInt(seconds * framesPerSecond);
    controler->setCallBack(entryFrames, {this, &RefreshControler::enterTargetWave}, this, wave);
    if (battle.ended()) return false;
    // A boss is announced even when overdue, on the next frame and thus ahead of its entry. A
    // horde is announced only if it is still to come.
    if (type == bossWaveType || (type == hordeWaveType && !isOverdue)) {
        const int warningFrames = isOverdue ? 1 : toInt(seconds * framesPerSecond / speed);
        controler->setCallBack(warningFrames, {this, &RefreshControler::sendWaveWarning}, this, type);
    }
    return type != bossWaveType;
}

void RefreshControler::sendWaveWarning(const Value& waveType) {
    BattleSceneManager::otherUICallBack(BattleConst::callTs_bosswarn, waveType.asInt(), 0, 0);
}

void RefreshControler::enterTargetWave(const Value& wave) {
    // A wave that falls due during the escort's fight is not entered by this callback, and
    // currentWave stays as it is.
    if (controler->guideControler->expandGuideStep == EscortStep::fighting) return;
    // An overdue wave would take down the arena of a boss wave that has overtaken it.
    if (wave.asInt() < currentWave && isBossWave()) return;

    const BattleTicket battle = controler->ticket();
    currentWave = wave.asInt();
    // An overdue wave may enter after a later one: with wave 5 open, a late wave 4 sets
    // currentWave back to 4. The highest stays 5, and the check for victory relies on that.
    _highestWave = std::max(_highestWave, currentWave);
    LogsManager::echo("enterTargetWave", currentWave);
    if (!battle.ended()) enterWave();
}

void RefreshControler::enterWave() {
    if (controler->isGameOver) return;
    BattleGuideControler* guide = controler->guideControler.get();
    // An escort wave takes its row from the guide instead of the level, and its hero follows two
    // seconds later. Once the escort is driving off, the level's own row is used.
    if (!controler->checkExpandHeroWave() || guide->expandGuideStep == EscortStep::drivingOff) {
        return enterOneWave(getWaveCfg(currentWave));
    }
    controler->setCallBack(escortDelayFrames, {guide, &BattleGuideControler::createExpandHero}, guide);
    enterOneWave(guide->getEscortWaveCfg());
}

void RefreshControler::enterOneWave(const Json& waveCfg) {
    if (waveCfg.isNull()) {
        return LogsManager::errorTag("waveError", "错误的波次数据", currentWave + 1,
                                     "stageId:", battleData.find("stageId").asString(),
                                     "levelId:", battleData.find("levelId").asString());
    }
    const BattleTicket battle = controler->ticket();
    // The old arena has to go before this wave can raise its own. A wave without a row has already
    // returned by now and leaves the field as it was.
    controler->mapControler->finishOneWave();
    // Both ids must be set before spawnWave, since they belong to the monsters of this wave.
    monsAttrId = getMonsterAttrId(waveCfg, false);
    bossAttrId = getMonsterAttrId(waveCfg, true);
    controler->propControler->enterOneWave(currentWave, waveCfg.find("drop"));
    if (battle.ended()) return;

    controler->cameraControler->enterOneWave(currentWave);
    if (isBossWave()) {
        startBossPhase(waveCfg);
    } else {
        controler->mapControler->enterOneWave(waveCfg, true);
        bossStep = 0;
    }
    if (!battle.ended()) spawnWave(waveCfg);
}

void RefreshControler::updateFrame() {
    const BattleTicket battle = controler->ticket();
    const int frame = controler->updateCount;
    // The level clock moves on whole seconds only and stands still in the tutorial. While it is
    // stopped, a carnival counts down instead. The total time below is sent regardless, as it
    // comes from the frame count.
    if (frame % framesPerSecond == 0 && !controler->isGuide) {
        if (!_isStopTime) {
            advanceClock();
        } else if (isCarnival()) {
            countDownCarnival();
        }
    }
    if (frame % totalTimeReportFrames == 0 && !battle.ended()) {
        BattleSceneManager::otherUICallBack(BattleConst::callTs_totalTime, frame / framesPerSecond, 0, 0);
    }
}

void RefreshControler::advanceClock() {
    const BattleTicket battle = controler->ticket();
    const int frame = controler->updateCount;
    ++gameTime;
    sendTime();
    if (frame % refillFrames == 0 && !battle.ended()) checkCreateMons();

    const int panelSeconds = BattleFunc::carnivalLevelTimeInterval;
    // The check for a positive interval also guards the modulo against zero. Frames are counted
    // here rather than gameTime, which may start above 0: an interval of 30 fires at 30, 60 and 90
    // seconds of play.
    if (isCarnival() && panelSeconds > 0 && frame / framesPerSecond % panelSeconds == 0 && !battle.ended()) {
        refreshCarnival();
    }
}

void RefreshControler::sendTime() const {
    BattleSceneManager::otherUICallBack(BattleConst::callTs_time, gameTime, currentWave,
                                        toInt(controler->mainHero->hp()));
}

void RefreshControler::onMonsterDied(InstanceLogical* monster) {
    // While bossStep is not 0 deaths are ignored, since an empty field then does not mean that the
    // wave is beaten.
    if (controler->isGameOver || bossStep != 0) return;

    const BattleTicket battle = controler->ticket();
    if (monster->wave == currentWave && isBossWave()) onBossWaveUnitDied(*monster);
    // The next boss wave may have opened at once, and its bosses are yet to show.
    if (battle.ended() || bossStep != 0) return;

    if (!controler->isGuide && monster->lifeType == BattleConst::LIFE_MONSTER && isRefilled(monster->wave)) {
        createDiedInfo(monster);
    }
    // This works only if the dead monster has already left campArr_2; otherwise the last death
    // would never count as clearing the field.
    if (!controler->campArr_2.empty()) return;

    if (controler->isGuide && (currentWave == 1 || currentWave == 2)) {
        reportTutorialWaveCleared();
    } else if (_highestWave >= totalWaveCount) {
        checkGameWin();
    }
}

int RefreshControler::waveTypeOf(int wave) const {
    // currentWaveNumber is a marker and not a real wave: it is replaced by currentWave before the
    // lookup.
    return waveTypeMap.valueOr(wave == currentWaveNumber ? currentWave : wave);
}

bool RefreshControler::isBossWave(int wave) const {
    return waveTypeOf(wave) == bossWaveType;
}

bool RefreshControler::isMonsterGroupWave(int wave) const {
    return waveTypeOf(wave) == hordeWaveType;
}

bool RefreshControler::checkNextWaveIsBoss(int wave) const {
    return wave < totalWaveCount && waveTypeMap.valueOr(wave + 1) == bossWaveType;
}

bool RefreshControler::checkWaveIsEnd(int wave) const {
    // Wave 0, before the first one has entered, counts as ended. So does a wave in the very second
    // of its end time.
    return wave == 0 || gameTime >= waveEndTimeMap.valueOr(wave);
}

bool RefreshControler::isCarnival() const {
    return controler->gameMode == BattleConst::battle_game_mode_carnival;
}

Json RefreshControler::getWaveCfg(int wave) const {
    // Waves past the table but within the total reuse an earlier row. With 20 rows and a total of
    // 50, wave 30 is mapped back into the table, while wave 51 is looked up as it is and finds
    // nothing.
    const bool isRepeat = wave > oriTotalCount && wave <= totalWaveCount;
    return totalWaveCfg.find(std::to_string(isRepeat ? GetRealCfgIndexByWave(wave) : wave));
}

Json RefreshControler::getWaveCfg(std::string_view id) const {
    return BattleFunc::instance().getCfgDatas("", id);
}

std::string RefreshControler::getWaveAddAttrId(int wave) const {
    // Wave 0 has no row, so it is logged and then treated as wave 1.
    if (wave == 0) {
        LogsManager::errorTag("wrongError", "波次为0了");
        wave = 1;
    }
    const Json row = getWaveCfg(wave);
    if (row.isNull()) LogsManager::errorTag("wrongError", "没有这个波次数据", wave);
    return row.find("attrAddId").asString();
}

}  // namespace cb
