#include <fmt/format.h>

#include "battle/BattleFixture.h"
#include "battle/world/drops/BattlePropControler.h"
#include "engine/input/Input.h"

namespace cb {
namespace {

/// Plays the level-up as the scripts do: a full bar pauses the battle until the player answers. Item 11 is worth 10
/// experience, and the first step costs 100.
class LevelUpAnswerTest : public BattleFixture {
protected:
    BattlePropControler& drops() const { return *battle().propControler; }

    void dropAtCar(int itemId) { battle().objControler->createOneDropItem({1, itemId, 0}, car().pos.x, car().pos.z); }

    /// Holds the finger down and drags it to the right: the car drives along +x at its run speed.
    void driveRight() {
        Input::queueTouch(TouchPhase::Began, {100, 100});
        step();
        battle().receiveUIHandle(BattleConst::call_battle_touchDown, 0, 0, 0, 0);
        Input::queueTouch(TouchPhase::Moved, {200, 100});
        step(30);
    }

    void pauseOnLevelUp() {
        onReport = [this](const Report& report) {
            if (report.code == BattleConst::callTs_getdropexp && report.c == 1 && !report.hero) {
                battle().receiveUIHandle(BattleConst::call_battle_play_pause, 1, 0, 0, 0);
            }
        };
    }
};

/// Drops fly by engine steps, not by logic frames, so from four times the speed on a driving car outruns them.
TEST_F(LevelUpAnswerTest, ExperienceIsCollectedAfterTheAnswerAtNormalAndDoubleSpeed) {
    for (const char* speed : {"1", "2"}) {
        SCOPED_TRACE(speed);
        enterBattle(fmt::format(R"({{"battleSpeed": {}, "rogueData": {{"curExp": 95}}}})", speed));
        pauseOnLevelUp();
        driveRight();
        dropAtCar(11);
        ASSERT_TRUE(stepUntil([&] { return drops().currentExp == 105; }, 120));
        step(30);  // the choice is on the screen
        battle().receiveUIHandle(BattleConst::call_battle_addCoin, 0, 0, 0, 0);
        battle().receiveUIHandle(BattleConst::call_battle_play_pause, 0, 0, 0, 0);
        EXPECT_EQ(drops().expStep, 1);
        EXPECT_EQ(drops().currentExp, 5);

        dropAtCar(11);
        dropAtCar(11);
        EXPECT_TRUE(stepUntil([&] { return drops().currentExp == 25; }, 120));
        onReport = {};
        Input::queueTouch(TouchPhase::Ended, {200, 100});
        step();
        battle().receiveUIHandle(BattleConst::call_battle_touchUp, 0, 0, 0, 0);
        battle().exitBattle();
    }
}

}  // namespace
}  // namespace cb
