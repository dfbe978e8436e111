/*
 * Steps monsters through their AI groups and checks the frame at which each phase changes. A group
 * is a list of pairs, the kind of action and the row of its table; when one action is over the
 * next pair follows, and after the last the group starts again. Movement shows as the force on the
 * monster's physics body, and a rush announces itself by an effect that is switched on and off.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/units/effects/InstanceEffect.h"
#include "battle/units/layers/InstanceLogical.h"
#include "battle/units/motion/InstancePhysics.h"

namespace cb {

namespace {

/// Monsters whose rows give them an AI group, placed as the waves place them.
class RoleAiTest : public BattleFixture {
protected:
    // The tables must be in place before the battle starts. At 60 frames a second a patrol leg of
    // 1000 lasts 60 frames; a rush waits 60, warns during the last 30 of them and dashes for 30.
    void SetUp() override {
        BattleFixture::SetUp();
        setTables(R"({
            "Monster": {
                "2101": {"spine": "monster_test", "type": 3, "attribute": "2001", "mass": 10000, "size": [6000, 6000],
                         "aiGroup": [[4, 1]]},
                "2102": {"spine": "monster_test", "type": 3, "attribute": "2001", "mass": 10000, "size": [6000, 6000],
                         "aiGroup": [[2, 1], [4, 1]]}},
            "AiPatrol": {"1": {"count": 2, "perTime": 1000, "waitTime": 0}},
            "AiRush": {"1": {"count": 1, "perTime": 500, "spd": 120000, "waitTime": 1000, "warnTime": 500,
                             "warnEffect": "effect_test"}}})");
        enterBattle();
        step();
    }

    InstanceLogical& place(std::string_view id, float x, float z) {
        InstanceLogical& monster = spawnMonster(x, z, id);
        // Picks the first action at once, so the tests can read it without a step.
        monster.startCheckDoAi();
        return monster;
    }

    // Having the effect is not enough: it may exist with its view switched off, which counts as no
    // warning.
    static bool isWarning(const InstanceLogical& monster) {
        return monster.effectRushWarn && monster.effectRushWarn->myView() &&
               monster.effectRushWarn->myView()->__cobject->activeSelf();
    }
};

TEST_F(RoleAiTest, APatrolWalksItsLegsThenStartsItsGroupAgain) {
    InstanceLogical& monster = place("2101", 0, 60000);
    EXPECT_EQ(monster.currentAiAction, BattleConst::aiaction_patrol);
    EXPECT_EQ(monster.patrolAiParams.index, 1);
    EXPECT_NEAR(glm::length(monster.bindPhysics->force), monster.cachePhysicsSpeed, 1e-4);
    const float firstHeading = monster.patrolAiParams.angle;
    step(59);
    EXPECT_EQ(monster.patrolAiParams.index, 1);
    step(1);
    EXPECT_EQ(monster.patrolAiParams.index, 2);
    // A later leg turns by a third of a circle to a half.
    const float turn = std::remainder(monster.patrolAiParams.angle - firstHeading, 6.2831853f);
    // The remainder folds the difference into half a circle either way, so headings 6.0 apart
    // count as -0.28 and not as a wide turn.
    EXPECT_GE(std::abs(turn), 1.0471975f - 1e-4f);
    step(60);
    // The index runs on when the group starts again; it does not go back to 1.
    EXPECT_EQ(monster.patrolAiParams.index, 3);  // the group's one row again
    EXPECT_EQ(monster.currentAiAction, BattleConst::aiaction_patrol);
}

TEST_F(RoleAiTest, ARushWarnsForItsLastWaitingFramesThenDashesAtTheCarAndGoesOn) {
    InstanceLogical& monster = place("2102", 0, 60000);
    EXPECT_EQ(monster.currentAiAction, BattleConst::aiaction_rushToTarget);
    step(30);
    EXPECT_FALSE(isWarning(monster));
    step(1);
    EXPECT_TRUE(isWarning(monster));
    step(29);
    EXPECT_FALSE(isWarning(monster));  // aimed: the dash begins
    const Vec2 toCar = glm::normalize(Vec2(car().pos.x - monster.pos.x, car().pos.z - monster.pos.z));
    const Vec2 force = monster.bindPhysics->force;
    // 120000 a second is 2000 a frame, and over 10000 that makes 0.2 times the mass.
    EXPECT_NEAR(glm::length(force), monster.mass * 120000 / 60.0f / 10000, 1e-3);
    // Above 0.99 means within about 8 degrees of the car.
    EXPECT_GT(glm::dot(glm::normalize(force), toCar), 0.99f);
    step(30);
    EXPECT_EQ(monster.currentAiAction, BattleConst::aiaction_patrol);  // the group's next row
}

}  // namespace
}  // namespace cb
