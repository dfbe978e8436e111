/*
 * Runs a reduced battle for display: it sets up the common state and lets refreshControler build
 * the showcase, then updates units and timed calls each frame until it is disposed of. Without a
 * main hero it leaves at once.
 */
#include "battle/core/BattleHeroDisplayControler.h"

#include "battle/core/BattleTuning.h"
#include "battle/world/waves/RefreshControler.h"

namespace cb {

void BattleHeroDisplayControler::SetData(const Json& description) {
    startClock();
    battleData = description;
    const bool isRunning =
        ticket().run([&] { initCommonData(); }, [&] { refreshControler->initDisplayData(battleData); });
    if (!isRunning) return;
    if (mainHero) {
        registerDriver();
    } else {
        exitBattle();
    }
}

void BattleHeroDisplayControler::updateFrame() {
    if (isDisposed() || _isGamePause) return;
    const BattleTicket battle = ticket();
    // Rules advance on every battleFrameRatio-th call only; the two steps after this block run on
    // each call.
    if (++_intervalUpdateCount % BattleTuning::battleFrameRatio == 0) {
        ++updateCount;
        battle.run([&] { runInstanceUpdate(); }, [&] { doDelayCallFunc(); }, [&] { doUpdateCallFunc(); });
    }
    battle.run([&] { doRunUpdateLater(); }, [&] { RunFollowInstanceUpdate(); });
}

void BattleHeroDisplayControler::dispose() {
    stopRunning();
    // The base class's dispose repeats these steps, so they have to work on lists that are already
    // empty.
    poolRoles();
    poolTheRest();
    BattleLogicalControler::dispose();
}

}  // namespace cb
