/*
 * Exercises the player's car in a running battle: its fury mode, speed boost, skill list and HP
 * reports. The tests change the car through its own methods or its attribute sheet, step the
 * battle frame by frame, and read the result from the car or from the reports the fixture
 * collects. Reports pile up, so two tests clear them before the change they measure.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/skills/AttributeExtendData.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/units/roles/InstanceHero.h"

namespace cb {

namespace {

class HeroCarTest : public BattleFixture {
protected:
    // Amounts add up over calls, and 1000 is worth 0.1 of run speed: two calls take it from 4.1 to
    // 4.2.
    void raiseSpeed(int amount) {
        AttributeExtendData& sheet = *car().attrData;
        sheet.updateOneAttr(BattleConst::attr_speed, {amount, 0}, sheet.extraAttr);
    }
};

TEST_F(HeroCarTest, TheFuryModeReportsItsGaugeEveryHalfSecondUntilItEnds) {
    enterBattle();
    step();
    reports.clear();
    car().startGameFurvex();
    EXPECT_EQ(car().currentKillFurvexSchedule, 120);  // 2 seconds
    EXPECT_EQ(car().currentKillCount, 6000);          // the next gauge needs the second threshold
    step(120);
    std::vector<int> gauge;
    // With 120 frames in all, a report every 30 gives the percentage left: 90 / 120 = 75, then 50,
    // 25 and 0. Reports of this kind with another `a` are left out.
    for (const Report& report : reportsOf(BattleConst::callTs_setFurvex)) {
        if (report.a == 2) gauge.push_back(report.b);
    }
    EXPECT_EQ(gauge, (std::vector{75, 50, 25, 0}));
    EXPECT_EQ(car().currentKillFurvexSchedule, 0);
}

TEST_F(HeroCarTest, ASpeedGainBoostsTheCarAndTheBoostFades) {
    enterBattle();
    step(5);
    raiseSpeed(1000);  // too early for a boost
    EXPECT_FLOAT_EQ(car().getRunSpeed(), 4.1f);
    step(20);
    raiseSpeed(1000);
    // 0.1 x the 60 frames left x 0.02
    EXPECT_NEAR(car().getRunSpeed(), 4.2f + 0.12f, 1e-5);
    // The boost shrinks with the frames left: 0.1 x 30 x 0.02 = 0.06, and nothing after 60 frames,
    // when the lasting gain alone remains.
    step(30);
    EXPECT_NEAR(car().getRunSpeed(), 4.2f + 0.06f, 1e-5);
    step(30);
    EXPECT_FLOAT_EQ(car().getRunSpeed(), 4.2f);
}

TEST_F(HeroCarTest, AnInsertedSkillTakesTheRowOfItsLevelAndReplacesItsGroup) {
    setRows("Skill", R"({"5001": {"skillType": 1, "group": 50, "target": 99002, "cdTime": 9000000},
                         "5201": {"skillType": 1, "group": 50, "target": 99002, "cdTime": 9000000}})");
    enterBattle();
    const auto held = [this] {
        std::vector<std::string> ids;
        for (const auto& skill : car().normalSkills) ids.push_back(skill->skillId());
        return ids;
    };
    // Level 3 of 5001 resolves to row 5201. Both rows are in group 50, so the next insertion, at
    // level 0, puts 5001 in its place instead of beside it.
    car().insertOneSkill(5001, 3);
    EXPECT_EQ(held(), (std::vector<std::string>{"99003", "5201"}));
    car().insertOneSkill(5001, 0);
    EXPECT_EQ(held(), (std::vector<std::string>{"99003", "5001"}));
    EXPECT_EQ(countLogged("插入了一个0级的技能"), 1);
    car().deleteOneSkill(5001, 1);
    EXPECT_EQ(held(), (std::vector<std::string>{"99003"}));
    car().deleteOneSkill(99003, 1);
    EXPECT_EQ(car().baseSkill, nullptr);
    EXPECT_TRUE(held().empty());  // the equipment's skill no longer fires either
    takeErrors();
}

TEST_F(HeroCarTest, EveryChangeOfHpIsReportedWithTheMaximum) {
    enterBattle();
    reports.clear();
    car().changeHp(-10.5f);
    car().changeHp(5);
    const std::vector<Report> reported = reportsOf(BattleConst::callTs_herohp);
    ASSERT_EQ(reported.size(), 2u);
    // HP goes 1000, 989.5, 994.5; the reports carry it without the fraction.
    EXPECT_EQ(reported[0].a, 989);
    EXPECT_EQ(reported[0].b, 1000);
    EXPECT_EQ(reported[0].hero, &car());
    EXPECT_EQ(reported[1].a, 994);
}

}  // namespace
}  // namespace cb
