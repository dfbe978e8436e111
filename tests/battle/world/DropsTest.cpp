#include <array>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/presentation/quads/BattleItemRenderControler.h"
#include "battle/units/field/InstanceItem.h"
#include "battle/world/BattleStatisticsControler.h"
#include "battle/world/drops/BattlePropControler.h"
#include "battle/world/drops/ConfigDropInstance.h"
#include "battle/world/drops/InstanceBox.h"
#include "battle/world/waves/RefreshControler.h"
#include "framework/maths/RandomUtis.h"
#include "support/AllocationCounter.h"

namespace cb {
namespace {

/// Item 11 is worth 10 experience; the "BattleExp" steps cost 100, 200 and 300. Item 12 is a wood box that holds one
/// item 11 and casts a skill that does nothing. Drop 5 is one item 11.
class DropsTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        setRows("Item",
                R"({"12": {"type": 12, "icon": "item_icon_11", "radio": 1000, "params": [[60000], [5], [10000]]},
                            "13": {"type": 1, "icon": "item_icon_11", "radio": 1000, "params": [[10000]]}})");
        setRows("Drop", R"({"5": {"dropRandomType": 1, "dropData": [[1, 11, 0]]},
                            "6": {"dropRandomType": 2, "dropData": [[1, 11, 0], [1, 13, 0]]},
                            "7": {"dropRandomType": 3, "dropData": [[99, 8, 1]]},
                            "8": {"dropRandomType": 3, "dropData": [[99, 7, 1]]},
                            "9": {"dropRandomType": 1, "dropData": [[1, 11, 0], [1, 13, 0]]},
                            "10": {"dropRandomType": 3, "dropData": [[1, 11, 0, 1], [1, 13, 0, 1]]}})");
    }

    void addOwnContent() override { addImage("img_equipicon", "Assets/Images/equipicon/equip_test"); }

    BattlePropControler& drops() const { return *battle().propControler; }

    std::vector<std::shared_ptr<InstanceItem>> items() const {
        std::vector<std::shared_ptr<InstanceItem>> found;
        battle().itemRenderControler->forEachItem([&](const std::shared_ptr<InstanceItem>& item) {
            if (!item->isCollider) found.push_back(item);
        });
        return found;
    }

    void dropAtCar(int itemId, float dz = 0) {
        battle().objControler->createOneDropItem({1, itemId, 0}, car().pos.x, car().pos.z + dz);
    }

    std::vector<std::array<int, 3>> expReports() const {
        std::vector<std::array<int, 3>> found;
        for (const Report& report : reportsOf(BattleConst::callTs_getdropexp)) {
            if (!report.hero) found.push_back({report.a, report.b, report.c});
        }
        return found;
    }
};

TEST_F(DropsTest, AGiftPaysEachOfItsRowsWithoutAllocating) {
    setRows("Drop", R"({"20": {"dropRandomType": 1, "dropData": [[2, 30, 0], [1, 13, 4]]}})");
    enterBattle();
    step();
    drops().getDropGift("20");
    const int coins = battle().statistControler->totalCoin;
    reports.reserve(reports.size() + 10);
    const size_t before = reports.size();
    const AllocationCounter allocations;
    drops().getDropGift("20");
    EXPECT_EQ(allocations.count(), 0u);

    // The car has no coin bonus: 30 coins, then 4 of item 13.
    EXPECT_EQ(battle().statistControler->totalCoin, coins + 30);
    ASSERT_EQ(reports.size(), before + 2);
    EXPECT_EQ((std::array{reports[before].code, reports[before].a}),
              (std::array{BattleConst::callTs_getdropcoin, coins + 30}));
    EXPECT_EQ((std::array{reports[before + 1].code, reports[before + 1].a, reports[before + 1].b}),
              (std::array{BattleConst::callTs_getItemReward, 13, 4}));
}

TEST_F(DropsTest, CollectedExperienceFillsTheBarAndTheScriptsAnswerTheLevelUp) {
    enterBattle(R"({"rogueData": {"curExp": 75}})");
    for (int i = 0; i < 3; ++i) dropAtCar(11);
    ASSERT_TRUE(stepUntil([&] { return expReports().size() == 3; }, 120));
    // Full after the third, and full again at each further one until the answer.
    EXPECT_EQ(expReports(), (std::vector<std::array<int, 3>>{{85, 0, 0}, {95, 0, 0}, {100, 1, 1}}));
    dropAtCar(11);
    ASSERT_TRUE(stepUntil([&] { return expReports().size() == 4; }, 120));
    EXPECT_EQ(expReports().back(), (std::array<int, 3>{100, 1, 1}));
    EXPECT_EQ(drops().expStep, 0);

    battle().receiveUIHandle(BattleConst::call_battle_addCoin, 0, 0, 0, 0);
    EXPECT_EQ(drops().expStep, 1);
    EXPECT_EQ(drops().currentExp, 15);
    EXPECT_EQ(expReports().back(), (std::array<int, 3>{7, 1, 0}));  // 15 of 200

    // Enough for two steps: the first answer finds the bar full again.
    drops().changeDropExp(500);
    EXPECT_EQ(expReports().back(), (std::array<int, 3>{100, 2, 1}));
    battle().receiveUIHandle(BattleConst::call_battle_addBuffe, 60000, 1, 1, 1);
    EXPECT_EQ(expReports().back(), (std::array<int, 3>{100, 3, 1}));
    EXPECT_EQ(drops().expStep, 2);
    battle().receiveUIHandle(BattleConst::call_battle_addCoin, 0, 0, 0, 0);
    EXPECT_EQ(drops().expStep, 3);  // the last step: it costs 300 from now on
    EXPECT_EQ(drops().currentExp, 15);
    EXPECT_EQ(expReports().back(), (std::array<int, 3>{5, 3, 0}));
}

TEST_F(DropsTest, AnEnemyDropsBeyondItselfAsSeenFromTheCar) {
    setRows("LevelWave", R"({"1": {"1": {"drop": ["5"]}}})");
    enterBattle();
    InstanceLogical& monster = spawnMonster(30000, 40000);
    monster.changeHp(-monster.hp());
    ASSERT_EQ(items().size(), 1u);
    // 7500 further along the line from the car through the monster, in whole degrees: atan2(4, 3) is about 53.13.
    const float angle = std::atan2(40000.0f, 30000.0f);
    EXPECT_NEAR(items()[0]->pos.x, 30000 + 7500 * BattleFunc::GetMathCos(angle), 1);
    EXPECT_NEAR(items()[0]->pos.z, 40000 + 7500 * BattleFunc::GetMathSin(angle), 1);
}

TEST_F(DropsTest, TimedRollsCountTheirPasses) {
    enterBattle();
    struct Case {
        const char* dropId;
        int count;
        size_t rows;
    };
    // A pass counts one more than its rows: two rows of a full table make three, one weighted pick makes two.
    std::vector<const BattlePropControler::DropRow*> rows;
    for (const Case& c : std::vector<Case>{{"9", 5, 4}, {"9", 1, 2}, {"10", 3, 2}, {"10", 4, 2}, {"5", 2, 1}}) {
        drops().randomDropItems(c.dropId, c.count, rows);
        EXPECT_EQ(rows.size(), c.rows) << c.dropId << " for " << c.count;
    }
}

TEST_F(DropsTest, ADrawOfExactlyOneIsAboveEveryWeightAndOnTheNearSide) {
    // After these seeds the first draw, or the third, reads as exactly 1.0.
    constexpr int64_t oneFirst = 955615528, oneThird = 72380070;
    const auto seed = [](int64_t value) { RandomUtis::setOneRandomYinzi(value, 0, BattleFunc::battleRandomIndex); };
    setRows("Level", R"({"1": {"1": {"range": [[20000, 20000], [40000, 40000]]}}})");
    enterBattle();
    const size_t before = items().size();

    // The draw is 2, the whole weight of table 10: no running sum exceeds it.
    seed(oneFirst);
    std::vector<const BattlePropControler::DropRow*> rows;
    drops().randomDropItems("10", 1, rows);
    EXPECT_TRUE(rows.empty());
    seed(oneFirst);
    drops().randomDrop(*BattlePropControler::dropTable("10"), spawnMonster(30000, 0), 0);
    EXPECT_EQ(items().size(), before);

    // 20000 ahead and 40000 aside, then a side drawn as 2, which is not 1.
    seed(oneThird);
    const BattlePropControler::DropRow gem{1, 11, 0};
    drops().doDropItems(std::array{&gem});
    ASSERT_EQ(items().size(), before + 1);
    EXPECT_NEAR(items().back()->pos.x, car().pos.x - 40000, 1);
    EXPECT_NEAR(items().back()->pos.z, car().pos.z - 20000, 1);
}

TEST_F(DropsTest, TablesThatNeverComeUpOrNameEachOtherEnd) {
    setRows("Drop", R"({"6": {"dropData": [[1, 11, 0, 0], [1, 13, 0, 0]]}})");  // chances of 0
    enterBattle();
    std::vector<const BattlePropControler::DropRow*> rows;
    drops().randomDropItems("6", 3, rows);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(takeErrors().size(), 1u);

    InstanceLogical& monster = spawnMonster(30000, 0);
    drops().randomDrop(*BattlePropControler::dropTable("7"), monster, 0);
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(takeErrors().size(), 1u);
}

TEST_F(DropsTest, TheMagnetPullsInAllExperienceEveryTwoSeconds) {
    enterBattle();
    step(5);
    for (const float dz : {60000, 80000}) dropAtCar(11, dz);
    dropAtCar(13, 60000);  // not experience
    battle().receiveUIHandle(BattleConst::call_battle_use_cixi, 4, 0, 0, 0);
    const auto untilMagnet = 120 - battle().updateCount % 120;
    step(untilMagnet - 1);
    EXPECT_EQ(items().size(), 3u);
    step();
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items()[0]->itemId, "13");
    EXPECT_EQ(drops().leftCiXiTime, 2);
    step(120);
    EXPECT_EQ(drops().leftCiXiTime, 0);
}

TEST_F(DropsTest, AnItemWaitsOutItsProtectFrames) {
    enterBattle();
    battle().objControler->createOneDropItem({1, 11, 0}, car().pos.x, car().pos.z, 100);
    step(99);
    EXPECT_EQ(items().size(), 1u);
    step();
    EXPECT_TRUE(items().empty());
}

TEST_F(DropsTest, EquipmentIsTalliedByIdAndQuality) {
    setRows("Equip", R"({"1001": {"2": {"icon": "equip_test"}, "3": {"icon": "equip_test"}}})");
    enterBattle();
    for (const std::vector<int>& row : {std::vector{11, 1001, 2, 1}, {11, 1001, 3, 1}, {11, 1001, 2, 3}}) {
        battle().objControler->createOneDropEquip(row, car().pos.x, car().pos.z);
    }
    step(2);
    EXPECT_TRUE(battle()._equipArr.empty());
    EXPECT_EQ(drops().GetDropEquipJsonArray().dump(), R"([[11,"1001",2,4],[11,"1001",3,1]])");
}

TEST_F(DropsTest, AKnockedBoxOpensWhereItLands) {
    enterBattle();
    dropAtCar(12, 500);
    ASSERT_EQ(battle()._boxItemArr.size(), 1u);
    InstanceBox* box = battle()._boxItemArr.front();
    step();
    EXPECT_TRUE(battle()._boxItemArr.empty());  // knocked
    EXPECT_TRUE(items().empty());
    ASSERT_TRUE(stepUntil([&] { return !items().empty(); }, 20));
    EXPECT_FALSE(box->checkIsUsing());
    EXPECT_EQ(items().size(), 1u);
    EXPECT_GE(items()[0]->protectFrame, 99);  // its first pass may have come in the frame it landed
}

TEST_F(DropsTest, ABoxInMidHopAtTheExitIsOnlyPooled) {
    enterBattle();
    dropAtCar(12, 500);     // knocked by the car, so out of the battle's box list
    dropAtCar(12, 200000);  // knocked as a bullet does it, so still in the list
    InstanceBox* shot = battle()._boxItemArr.back();
    battle().propControler->PlayBoxDropEffect(shot);
    step();
    ASSERT_EQ(battle()._boxItemArr, std::vector{shot});
    battle().exitBattle();

    enterBattle();
    step(30);
    EXPECT_TRUE(items().empty());
    // Each is back in its pool once: three new boxes are three boxes.
    for (const float dz : {50000, 60000, 70000}) dropAtCar(12, dz);
    ASSERT_EQ(battle()._boxItemArr.size(), 3u);
    EXPECT_NE(battle()._boxItemArr[0], battle()._boxItemArr[1]);
    EXPECT_NE(battle()._boxItemArr[1], battle()._boxItemArr[2]);
    EXPECT_NE(battle()._boxItemArr[0], battle()._boxItemArr[2]);
}

TEST_F(DropsTest, TheLevelDropsOnItsSecondsAroundTheCar) {
    // Once at second 2, then every 3 seconds; each lands 20000 to 30000 ahead or behind and 40000 to 50000 aside,
    // with one sign for both.
    setRows("Level",
            R"({"1": {"1": {"randomItem": [[2, 5, 1], [3, 9, 1]], "range": [[20000, 30000], [40000, 50000]]}}})");
    setRows("GlobalParams", R"({"bornExpItem": {"arr": [11, 4]}})");
    enterBattle();
    // The opening ring lies around the origin.
    const std::vector<Vec2> ring{{20000, 0}, {0, 20000}, {-20000, 0}, {0, -20000}};
    ASSERT_EQ(items().size(), 4u);
    for (size_t i = 0; i < ring.size(); ++i) {
        EXPECT_NEAR(items()[i]->pos.x, ring[i].x, 1);
        EXPECT_NEAR(items()[i]->pos.z, ring[i].y, 1);
    }
    const auto dropped = [&] { return items().size() - 4; };
    step(119);
    EXPECT_EQ(dropped(), 0u);
    step();
    ASSERT_EQ(dropped(), 1u);
    step(60);
    EXPECT_EQ(dropped(), 3u);  // both rows of table 9, once
    step(180);
    EXPECT_EQ(dropped(), 5u);
    const Vec2 carAt{car().pos.x, car().pos.z};
    for (size_t i = 4; i < items().size(); ++i) {
        const Vec2 off = Vec2(items()[i]->pos.x, items()[i]->pos.z) - carAt;
        EXPECT_GE(std::abs(off.x), 40000 - 1000);
        EXPECT_LE(std::abs(off.x), 50000 + 1000);
        EXPECT_GE(std::abs(off.y), 20000 - 1000);
        EXPECT_LE(std::abs(off.y), 30000 + 1000);
        EXPECT_EQ(off.x > 0, off.y > 0);
    }
}

TEST_F(DropsTest, ModifiersAddDropsAndAnOpeningLevelUp) {
    setRows("ModifySkill", R"({"1": {"skill": "103", "params": [5]}, "2": {"skill": "103", "params": [9, 5]},
                               "3": {"skill": "101", "params": [2000]}, "4": {"skill": "102", "params": [3]}})");
    enterBattle(R"({"funcSkills": ["1", "2", "3", "4"]})");
    EXPECT_EQ(reportsOf(BattleConst::callTs_refreshFreeCount).size(), 1u);
    EXPECT_EQ(reportsOf(BattleConst::callTs_refreshFreeCount)[0].a, 3);

    // Tables 5, 9 and 5 again, each rolled at the monster with its own offset: four items.
    InstanceLogical& monster = spawnMonster(60000, 0);
    monster.changeHp(-monster.hp());
    EXPECT_EQ(items().size(), 4u);

    step(119);
    EXPECT_TRUE(reportsOf(BattleConst::callTs_startGameGetSkillCount).empty());
    step();
    EXPECT_EQ(expReports().back(), (std::array<int, 3>{0, -1, 1}));
    EXPECT_EQ(reportsOf(BattleConst::callTs_startGameGetSkillCount).size(), 1u);
    battle().receiveUIHandle(BattleConst::call_battle_addCoin, 0, 0, 0, 0);
    EXPECT_EQ(drops().expStep, 0);
    EXPECT_EQ(drops().currentExp, 0);
    battle().exitBattle();

    // A resumed run has had its opening level-up.
    reports.clear();
    enterBattle(R"({"funcSkills": ["3"], "rogueData": {"startGameUpgrade": 1}})");
    step(200);
    EXPECT_TRUE(reportsOf(BattleConst::callTs_startGameGetSkillCount).empty());
}

}  // namespace
}  // namespace cb
