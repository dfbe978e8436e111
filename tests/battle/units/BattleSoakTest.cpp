#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/units/layers/InstanceLogical.h"

namespace cb {

namespace {

/// A car that fires a bullet at the nearest monster five times a second, in a crowd that keeps coming.
class BattleSoakTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        setTables(R"({
            "Hero": {"1001": {"skill": ["700"]}},
            "Target": {"700": {"targetRange": 4, "targetGroup": 2, "targetNumber": 1}},
            "Skill": {"700": {"skillType": 1, "group": 700, "target": 700, "cdTime": 200,
                              "skillEffect": [["701", 0, 1, 0, 0]]}},
            "SkillEffect": {"701": {"logicType": 13, "numId": "700", "logicParams": [["601", "0", "0", "-1", "0", "0"]]}},
            "Bullet": {"601": {"model": "bullet_test", "type": 1, "pathParams": [120000, 1000], "collisionRange": 1,
                               "rangeParams": [3000], "collisionTimes": 1, "skillEffect": ["99001"]}}})");
    }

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
            mostBullets = std::max(mostBullets, battle().bulletArr_1.size());
        }
    }
    EXPECT_GT(mostBullets, 0u);
    EXPECT_FALSE(reportsOf(BattleConst::callTs_killmons).empty());
    EXPECT_FALSE(battle().isDisposed());

    BattleLogicalControler& b = battle();
    enterBattle();
    EXPECT_TRUE(b.campArr_2.empty() && b.diedArr_2.empty() && b.bulletArr_1.empty());
    EXPECT_EQ(b.campArr_1.size(), 1u);
    spawnRing(8, 40000);
    step(120);
    b.exitBattle();
    EXPECT_TRUE(b._allInstanceArr.empty() && b.campArr_1.empty() && b.campArr_2.empty());
    EXPECT_EQ(b.objCallBackMap.size(), 0);
    step(5);
}

}  // namespace
}  // namespace cb
