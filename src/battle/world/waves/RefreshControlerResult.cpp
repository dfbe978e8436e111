/*
 * Ends the battle and reports it. A win or defeat marks the game as over, lets the winning camp
 * celebrate and starts a timer, after which the result goes to the interface as JSON. The first
 * result stands and later ones change nothing in it. The log of a running battle and the
 * tutorial's message about a cleared wave are also put together here.
 */
#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleSceneManager.h"
#include "battle/presentation/PerformanceControler.h"
#include "battle/units/roles/InstanceHero.h"
#include "battle/world/BattleGuideControler.h"
#include "battle/world/BattleStatisticsControler.h"
#include "battle/world/drops/BattlePropControler.h"
#include "battle/world/waves/RefreshControler.h"
#include "framework/services/MessageManager.h"
#include "framework/services/TimerManager.h"

namespace cb {
namespace {

constexpr int resultDelayMs = 2500;

}  // namespace

// Tests nothing itself: calling it declares the win. The interface event goes out on repeated
// calls too, even when onGameOver keeps an earlier result.
void RefreshControler::checkGameWin() {
    onGameOver(BattleConst::battleResult_win);
    BattleSceneManager::otherUICallBack(BattleConst::battleEvent_battleGameOver, 0, 1, 1);
}

void RefreshControler::checkGameLose() {
    // Comes first, so the battle is already paused when the winning camp is told.
    controler->setGamePlayOrPause(true);
    onGameOver(BattleConst::battleResult_lose);
    BattleSceneManager::otherUICallBack(BattleConst::battleEvent_battleGameOver, 1, 1, 1);
}

void RefreshControler::onGameOver(int result) {
    controler->isGameOver = true;
    // Lets the first result stand: a defeat that follows a win within the delay neither changes
    // `battleResult` nor starts a second timer.
    if (battleResult != BattleConst::battleResult_none) return;

    if (result == BattleConst::battleResult_win) {
        campArrWin(controler->campArr_1);
        controler->performanceControler->hideBlackScreen();
    } else {
        controler->performanceControler->hideBlackScreen();
        campArrWin(controler->campArr_2);
    }
    // Set after the camp was told, so units in onWin still find battleResult_none.
    battleResult = result;
    // On the wall clock, as a defeat pauses the battle. Neither a revive nor an exit takes it back.
    TimerManager::instance().setTimeout({this, &RefreshControler::delayOpenUi}, this, resultDelayMs);
}

void RefreshControler::campArrWin(const RoleList& camp) {
    walkForward(camp, [](InstanceLogical* unit) {
        if (unit) unit->onWin();
    });
}

// The result is gathered when the timer fires, so it holds the drops, kills and times of that
// moment rather than those of the decision.
void RefreshControler::delayOpenUi() {
    MessageManager::callTsByJsData(BattleConst::CS_CALL_TS_BATTLE_EVENT_BATTLE_END, getBattleResult().dump());
}

Json RefreshControler::getBattleResult() const {
    const auto reported = [&](int seconds) {
        // A carnival's `gameTime` runs down: with a countdown of 300 and 120 left, the battle time
        // is reported as 180.
        return isCarnival() ? BattleFunc::carnivalLevelCountDown - seconds : seconds;
    };
    Json result = Json::object({{"result", battleResult},
                                {"stageId", battleData.find("stageId").asString()},
                                {"levelId", battleData.find("levelId").asString()},
                                {"battleTime", reported(gameTime)},
                                {"totalTime", reported(controler->updateCount / BattleFunc::battleLogicalFrame)},
                                {"gameMode", controler->gameMode},
                                {"isGuide", battleData.find("isGuide")},
                                {"equips", controler->propControler->GetDropEquipJsonArray()},
                                {"killMonsters", controler->statistControler->getKillMonsters()}});
    if (isCarnival()) result.set("bossDamage", carnivalBossDamage());
    return result;
}

float RefreshControler::carnivalBossDamage() const {
    if (!bossLogical) return 0;
    // A win counts the boss's full health, whatever it has left. With 1000 at most and 400 left, a
    // defeat reports 600 and a win 1000.
    return bossLogical->maxHp() - (battleResult == BattleConst::battleResult_win ? 0 : bossLogical->hp());
}

// "time" is the raw `gameTime`, so during a carnival countdown it is the time left, unlike in
// getBattleResult. Without a hero the health is 0.
Json RefreshControler::getBattleLog() const {
    return Json::object({{"hp", controler->mainHero ? controler->mainHero->hp() : 0},
                         {"wave", currentWave},
                         {"time", gameTime},
                         {"expStep", controler->propControler->expStep},
                         {"currentExp", controler->propControler->currentExp},
                         {"randomSeed", controler->randomSeed}});
}

// For the first wave the message goes out before the guide moves on; for later waves the guide
// comes first. Wave number and payload are fixed before either call, so they describe the cleared
// wave even if a call changes `currentWave`.
void RefreshControler::reportTutorialWaveCleared() {
    const BattleTicket battle = controler->ticket();
    const bool isFirstWave = currentWave == 1;
    const Json payload = Json::object({{"wave", currentWave}, {"stageId", battleData.find("stageId")}});
    if (!isFirstWave) controler->guideControler->guideFinishOneWave();
    MessageManager::callTsByJsData(BattleConst::CS_CALL_TS_BATTLE_EVENT_WAVE_MONSTER_DIED, payload.dump());
    if (isFirstWave && !battle.ended()) controler->guideControler->guideFinishOneWave();
}

}  // namespace cb
