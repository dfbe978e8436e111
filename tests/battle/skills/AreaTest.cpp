/*
 * Checks when an area ticks, ends, is reused and follows a unit, with 60 frames to the second. The
 * fixture gives the car a skill and spawns a monster with 100000 hp; start() creates an area from
 * a row and runs it, and hits() reads the ticks back from the hp lost. Running areas are listed in
 * the skill's aoeArr, which shows whether an area has ended.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/core/BattleDebugTool.h"
#include "battle/skills/BattleAoeData.h"
#include "battle/skills/SkillTools.h"
#include "engine/core/ScopedValue.h"

namespace cb {
namespace {

using namespace skilltest;

/// Each tick hits for 10.
constexpr std::string_view areaRows = R"({
    "73010": {"delayTime": 0, "interval": 0, "effectiveTimes": 5, "existTime": 1000, "skillEffect": ["73100"]},
    "73011": {"delayTime": 500, "interval": 500, "effectiveTimes": -1, "existTime": 1000, "skillEffect": ["73100"]},
    "73013": {"delayTime": 0, "interval": 100, "effectiveTimes": -1, "existTime": 0, "follow": [2, 0, 0, 0, 0]},
    "73012": {"delayTime": 0, "interval": 100, "effectiveTimes": 3, "existTime": 0, "skillEffect": ["73100"],
              "expand": [["32", "500"]]}
})";

class AreaTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        setRows("BaseAttribute", R"({"2001": {"baseAttribute": [[1, 10, 0], [3, 100000, 0], [13, 10000, 0]]}})");
        setRows("AoeEffect", areaRows);
        setRows("SkillEffect", R"({"73100": {"logicType": 1, "numId": "99000", "logicParams": [["10", "0"]]}})");
        enterBattle();
        step();
        monster = &spawnMonster(0, 300000);
        skill = giveSkill(car(), "99000");
        skill->tempChooseArr = {monster};  // an area without a target rule hits the skill's targets
        effect = effectOf(*skill, "99000");
    }

    std::shared_ptr<BattleAoeData> start(std::string_view id) {
        auto area = battle().objControler->createAoe(id, *effect, *skill);
        area->doAoeAction(monster, nullptr);
        return area;
    }

    // With 99980 hp left this gives 2. The count holds only while nothing but the area's ticks
    // hurts the monster.
    float hits() const { return (100000 - monster->hp()) / 10; }

    InstanceLogical* monster = nullptr;
    std::shared_ptr<BattleSkillData> skill;
    std::shared_ptr<SkillActionData> effect;
};

TEST_F(AreaTest, WithoutDelayOrIntervalItTicksOnceAtOnce) {
    // The row allows 5 ticks, but without an interval there is just one, made inside start()
    // before any frame has run.
    const auto area = start("73010");
    EXPECT_FLOAT_EQ(hits(), 1);
    EXPECT_EQ(skill->aoeArr.size(), 1u);
    step(60);
    EXPECT_FLOAT_EQ(hits(), 1);
    EXPECT_TRUE(skill->aoeArr.empty());  // ended after its second
}

TEST_F(AreaTest, ItsDebugLineNamesItsOwnerAndItself) {
    // The setting is static, so it is changed only for the length of this test.
    const ScopedValue everybody(BattleDebugTool::debugRoleId, -1);
    start("73010");
    EXPECT_EQ(countLogged(car().dataId + " 生成aoe:73010"), 1);
}

TEST_F(AreaTest, ATickDueAsTheAreaEndsStillRunsAndNothingRunsAfter) {
    start("73011");  // ticks at 30 and 60 frames; ends at 60
    step(29);
    EXPECT_FLOAT_EQ(hits(), 0);
    step(1);
    EXPECT_FLOAT_EQ(hits(), 1);
    step(30);
    // The row sets no tick limit (-1), so the end at frame 60 is what stops the area, and that
    // frame's tick still has to count.
    EXPECT_FLOAT_EQ(hits(), 2);
    EXPECT_TRUE(skill->aoeArr.empty());
    step(60);
    EXPECT_FLOAT_EQ(hits(), 2);
}

TEST_F(AreaTest, AnAreaEndedTwiceIsPooledOnce) {
    const auto area = start("73011");
    area->onSetToCache();
    area->onSetToCache();
    // Had the second call pooled the area again, both requests would get the same object, and two
    // uses would share one state.
    const auto first = battle().objControler->createAoe("73011", *effect, *skill);
    const auto second = battle().objControler->createAoe("73011", *effect, *skill);
    EXPECT_EQ(first, area);
    EXPECT_NE(second, first);
    step(120);
    EXPECT_FLOAT_EQ(hits(), 0);  // the ended use scheduled nothing
}

TEST_F(AreaTest, AGrowingAreaWidensEveryTickAndLivesUntilItsSkillIsCleared) {
    const auto area = start("73012");  // ticks at 0, 6 and 12 frames
    step(30);
    EXPECT_FLOAT_EQ(hits(), 3);
    // Each tick adds 500 / 10000 to the factor without compounding: 1 + 3 x 0.05.
    EXPECT_FLOAT_EQ(area->rangeAddValue, 1.15f);
    // An existTime of 0 sets no end, so the area stays listed even with its three ticks spent.
    EXPECT_EQ(skill->aoeArr.size(), 1u);
    skill->clearSkill();
    EXPECT_TRUE(skill->aoeArr.empty());
}

TEST_F(AreaTest, AFollowingAreaKeepsItsLastCentreWhenItsUnitIsGone) {
    const auto area = start("73013");  // its centre is the monster's place, checked every 6 frames
    monster->setPos(50000, 0, 200000);
    step(6);
    EXPECT_FLOAT_EQ(area->initTargtPos.x, 50000);
    EXPECT_FLOAT_EQ(area->initTargtPos.z, 200000);

    // At 0 hp the unit counts as gone, though its object can still be moved. The next check must
    // not read the new place.
    monster->setHp(0);
    monster->setPos(90000, 0, 100000);
    step(6);
    EXPECT_FLOAT_EQ(area->initTargtPos.x, 50000);
    EXPECT_FLOAT_EQ(area->initTargtPos.z, 200000);
}

}  // namespace
}  // namespace cb
