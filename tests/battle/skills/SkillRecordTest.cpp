/*
 * Checks how a skill's table rows become values: level parameters, effect parameters, cooldowns in
 * frames, and what a level change resets. The fixture writes linked rows before the battle is
 * entered; the tests then give the car skills and read the resolved fields. A reference such as
 * "1_2" is looked up in the row of the current level, so the same effect yields other numbers when
 * the level changes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/skills/BattleAoeData.h"
#include "battle/skills/SkillTools.h"

namespace cb {
namespace {

using namespace skilltest;
using testing::ElementsAre;
using testing::HasSubstr;

class SkillRecordTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        setRows("Skill", R"({
            "81000": {"group": 81000, "target": 99000, "cdTime": 1000, "skillEffect": [["81001", 0, 1, 0, 0], ["81001", 0, 1, 0, 0]]},
            "81100": {"group": 81100, "target": 99000, "cdTime": -1},
            "81200": {"group": 81200, "target": 99000, "cdTime": 1010, "beginCdTime": 20}})");
        setRows("SkillUpdate", R"({"81000": {"1": {"params": [[1, 2, 3], [4, 5, 6]]}, "2": {"params": [[10, 20, 30]]}},
                                  "81100": {"1": {"params": [[7]]}, "3": {"params": [[70]]}}})",
                true);
        // 81002 names skill 81100 and not the skill that holds it, which lets a test see whose
        // level counts.
        setRows("SkillEffect", R"({
            "81001": {"logicType": 1, "numId": "81000", "logicParams": [["1_2", "9"]]},
            "81002": {"logicType": 1, "numId": "81100", "logicParams": [["1_1"]], "target": -1},
            "81003": {"logicType": 1, "numId": "81000", "target": -3}})");
        enterBattle();
        step();
    }
};

TEST_F(SkillRecordTest, LevelValuesReadTheSkillsRowOfItsLevel) {
    const auto skill = giveSkill(car(), "81000");
    struct Case {
        const char* value;
        int resolved;
    };
    // In "a_b", a picks the list and b the place in it, both counted from 1: "2_3" at level 1 is
    // the third of [4, 5, 6]. Plain numbers pass through, negative ones too; a missing list, a
    // missing place and a non-number give 0.
    const Case cases[] = {{"2_3", 6}, {"7", 7}, {"1_1", 1}, {"-4", -4}, {"3_1", 0}, {"1_4", 0}, {"x", 0}};
    for (const Case& c : cases) EXPECT_EQ(skill->getSkillValue(c.value, "test"), c.resolved) << c.value;
    // One error for each of the last three cases; the four that resolve log nothing.
    EXPECT_THAT(takeErrors(),
                ElementsAre(HasSubstr("SkillCfgsError"), HasSubstr("SkillCfgsError"), HasSubstr("SkillCfgsError")));

    ASSERT_EQ(skill->skillActionArr.size(), 2u);
    EXPECT_EQ(skill->skillActionArr[0]->skillLogicalParams, (IntArr2{{2, 9}}));
    skill->updateLevel(2);  // re-resolved in place
    // "1_2" now reads [10, 20, 30], hence 20, while the literal 9 doesn't depend on the level.
    EXPECT_EQ(skill->skillActionArr[0]->skillLogicalParams, (IntArr2{{20, 9}}));
    EXPECT_EQ(skill->getActionById("81001"), skill->skillActionArr[0]);
}

TEST_F(SkillRecordTest, AnEffectReadsTheLevelOfTheSkillItNames) {
    const auto skill = giveSkill(car(), "81000");
    EXPECT_EQ(effectOf(*skill, "81002")->skillLogicalParams, (IntArr2{{7}}));  // the car lacks 81100: level 1

    // 81100 has rows for levels 1 and 3 only, and 70 stands in the one for level 3. effectOf
    // builds a new effect on each call, so the parameters are resolved afresh.
    car().normalSkills.push_back(battle().objControler->createSkillData("81100", 3, car(), 1));
    EXPECT_EQ(effectOf(*skill, "81002")->skillLogicalParams, (IntArr2{{70}}));
    // A row target of -1 is kept, while -3 becomes 0.
    EXPECT_EQ(effectOf(*skill, "81002")->specialChooseId, -1);
    EXPECT_EQ(effectOf(*skill, "81003")->specialChooseId, 0);
}

TEST_F(SkillRecordTest, CooldownsAreRoundedUpToFramesAndScaledByTheOwner) {
    const auto everySecond = giveSkill(car(), "81000");
    EXPECT_EQ(everySecond->skillInitCd(), 60);
    EXPECT_EQ(giveSkill(car(), "81100")->skillInitCd(), -1);
    const auto uneven = giveSkill(car(), "81200");
    EXPECT_EQ(uneven->skillInitCd(), 61);  // 60.6 frames
    EXPECT_EQ(uneven->leftSkillCd, 2);     // 1.2 frames

    // 5000 halves the cooldown from 60 to 30 frames on the same skill object, so the owner's map
    // counts at the time of the call.
    car().attrData->skillCdMap["81000"] = 5000;
    EXPECT_EQ(everySecond->skillInitCd(), 30);
}

TEST_F(SkillRecordTest, RelevellingAtTheSameLevelStillForgetsAreasAndBullets) {
    const auto skill = giveSkill(car(), "81000");
    setRows("AoeEffect", R"({"81900": {"existTime": 0, "interval": 1000, "effectiveTimes": -1}})");
    const auto area = battle().objControler->createAoe("81900", *skill->skillActionArr[0], *skill);
    ASSERT_EQ(skill->aoeArr.size(), 1u);
    // The level is the same, so the parameters below come out unchanged, yet the list of areas has
    // to be emptied.
    skill->updateLevel(skill->level);
    EXPECT_TRUE(skill->aoeArr.empty());
    EXPECT_EQ(skill->skillActionArr[0]->skillLogicalParams, (IntArr2{{2, 9}}));
}

}  // namespace
}  // namespace cb
