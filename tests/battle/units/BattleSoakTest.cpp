/*
 * Runs whole battles for many frames to see that crowds, bullets, exits and restarts leave the
 * battle's containers empty. The first test plays steadily and then enters a second battle over
 * the first. The other draws pauses, damage, new monsters and speeds from a seeded stream, and may
 * leave or restart from within a report. Both keep one controller reference across entries and
 * exits, so they depend on that object outliving a battle.
 */
#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/units/layers/InstanceLogical.h"
#include "engine/core/Clock.h"

namespace cb {

namespace {

/// A car that fires a bullet at the nearest monster five times a second, in a crowd that keeps coming.
class BattleSoakTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // At 120000 a second a bullet covers 2000 a frame, so it crosses the 40000 to a ring of
        // the first test in about 20 frames, well within its life of 1000 ms or 60 frames.
        setTables(R"({
            "Hero": {"1001": {"skill": ["700"]}},
            "Target": {"700": {"targetRange": 4, "targetGroup": 2, "targetNumber": 1}},
            "Skill": {"700": {"skillType": 1, "group": 700, "target": 700, "cdTime": 200,
                              "skillEffect": [["701", 0, 1, 0, 0]]}},
            "SkillEffect": {"701": {"logicType": 13, "numId": "700", "logicParams": [["601", "0", "0", "-1", "0", "0"]]}},
            "Bullet": {"601": {"model": "bullet_test", "type": 1, "pathParams": [120000, 1000], "collisionRange": 1,
                               "rangeParams": [3000], "collisionTimes": 1, "skillEffect": ["99001"]}}})");
    }

    // Spaces the monsters evenly around the car's present position: 8 of them stand 45 degrees
    // apart. A count of 0 adds none and never reaches the division.
    void spawnRing(int count, float radius) {
        for (int i = 0; i < count; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
            spawnMonster(car().pos.x + radius * std::cos(angle), car().pos.z + radius * std::sin(angle));
        }
    }
};

TEST_F(BattleSoakTest, ACrowdedBattleRunsAndASecondOneStartsClean) {
    enterBattle();
    step();
    size_t mostBullets = 0;
    for (int second = 0; second < 15; ++second) {
        spawnRing(8, 40000);
        for (int frame = 0; frame < 60; ++frame) {
            step();
            // Sampled after every frame, because the number left at the end could happen to be 0.
            mostBullets = std::max(mostBullets, battle().bulletArr_1.size());
        }
    }
    EXPECT_GT(mostBullets, 0u);
    EXPECT_FALSE(reportsOf(BattleConst::callTs_killmons).empty());
    EXPECT_FALSE(battle().isDisposed());

    BattleLogicalControler& b = battle();
    // The first battle is still running here, so entering has to clear its monsters, dead units
    // and bullets; only the new car may stand in campArr_1.
    enterBattle();
    EXPECT_TRUE(b.campArr_2.empty() && b.diedArr_2.empty() && b.bulletArr_1.empty());
    EXPECT_EQ(b.campArr_1.size(), 1u);
    spawnRing(8, 40000);
    step(120);
    b.exitBattle();
    EXPECT_TRUE(b._allInstanceArr.empty() && b.campArr_1.empty() && b.campArr_2.empty());
    EXPECT_EQ(b.objCallBackMap.size(), 0);
    // Nothing is expected of these frames except that stepping after the exit doesn't crash.
    step(5);
}

TEST_F(BattleSoakTest, BattlesEndedAndRestartedAtRandomMomentsLeaveNothingBehind) {
    // The fixed seed makes the run repeatable. The choices below share this one stream, so an
    // added or dropped draw shifts all later ones.
    std::mt19937 draws(20240101);
    const auto chance = [&](int percent) { return static_cast<int>(draws() % 100) < percent; };
    const char* speeds[] = {"0.5", "1", "1.5", "2", "3"};
    int leaveAt = -1;
    onReport = [&](const Report& report) {
        if (report.code != leaveAt || !BattleSceneManager::controler) return;
        // Disarmed before the battle is left, so that a report with the same code sent during the
        // exit or restart doesn't enter this branch again.
        leaveAt = -1;
        if (chance(50)) {
            BattleSceneManager::controler->exitBattle();
        } else {
            tryEnterBattle(describeBattle(std::string(R"({"battleSpeed": )") + speeds[draws() % 5] + "}"));
        }
    };
    for (int round = 0; round < 12; ++round) {
        BattleLogicalControler& b = enterBattle(std::string(R"({"battleSpeed": )") + speeds[draws() % 5] + "}");
        step();
        spawnRing(6 + static_cast<int>(draws() % 6), 30000);
        // In a round that draws -1, no report is waited for and the battle is left by the code
        // after the frame loop.
        const int codes[] = {BattleConst::callTs_killmons, BattleConst::callTs_herohp, BattleConst::callTs_time, -1};
        leaveAt = codes[draws() % 4];
        // The battle is checked before each action, since an earlier one may have ended it. Once
        // it is disposed, no draw is used up either.
        const auto act = [&](int percent, auto action) {
            if (!b.isDisposed() && chance(percent)) action();
        };
        for (int frame = 0; frame < 240 && !b.isDisposed(); ++frame) {
            Clock::advance(static_cast<double>(draws() % 40));
            act(3, [&] {
                b.receiveUIHandle(BattleConst::call_battle_play_pause, static_cast<int>(draws() % 2), 0, 0, 0);
            });
            act(2, [&] { b.receiveUIHandle(BattleConst::call_battle_fuhuo, 0, 0, 0, 0); });
            act(2, [&] { b.mainHero->changeHp(-400); });
            act(5, [&] { spawnRing(3, 35000); });
            step();
        }
        // The last random pause value may be 0 or 1, so it is set to 0 to end each round from the
        // same state.
        b.receiveUIHandle(BattleConst::call_battle_play_pause, 0, 0, 0, 0);
        // Also reached when a report has already ended the battle, so exiting twice must do no
        // harm.
        b.exitBattle();
        EXPECT_TRUE(b._allInstanceArr.empty() && b.campArr_1.empty() && b.campArr_2.empty()) << round;
        EXPECT_TRUE(b.diedArr_1.empty() && b.diedArr_2.empty() && b.bulletArr_1.empty()) << round;
        EXPECT_EQ(b.objCallBackMap.size(), 0) << round;
        EXPECT_EQ(b.updateCallFuncGroup.size(), 0) << round;
    }
    // Takes out whatever errors the random actions logged, without judging them.
    takeErrors();
}

}  // namespace
}  // namespace cb
