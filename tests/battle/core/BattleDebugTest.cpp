/*
 * Checks the battle's debug switches and the number rules of BattleFunc: rounding, unit
 * conversion, grid cells, level parameters, attributes and skill lists. The switch tests set a
 * static value, enter or step a battle and then look at the battle, its views or the log. The
 * number tests mostly call BattleFunc directly with rows or JSON of their own. Switches and cached
 * attributes outlive a single battle, so several tests depend on the order of their steps.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/core/BattleDebugTool.h"
#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogsManager.h"
#include "battle/presentation/BattleRoleView.h"
#include "engine/core/ScopedValue.h"
#include "engine/render/RenderSettings.h"

namespace cb {

namespace {

using BattleDebugTest = BattleFixture;

/// An angle in radians that turns back into exactly `degrees`, so that halves stay halves.
float radiansOf(float degrees) {
    // The quotient may miss by a rounding error, and 2.5 degrees coming back as slightly more
    // would round to 3 instead of 2. The loop moves to the neighbouring float, up when the product
    // is too small and down when it is too large, for at most 16 steps. It may end without a
    // match, so the caller asserts the result.
    float rad = degrees / BattleFunc::radtoAngle;
    for (int step = 0; step < 16 && BattleFunc::radtoAngle * rad != degrees; ++step) {
        rad = std::nextafter(rad, BattleFunc::radtoAngle * rad < degrees ? 1e9f : -1e9f);
    }
    return rad;
}

TEST_F(BattleDebugTest, ScriptsSetSwitchesByNameBeforeAnyBattleAndUnknownNamesAreIgnored) {
    // The switches last the whole run: they go back when the test ends, for those after it in this process.
    const ScopedValue speed(BattleDebugTool::debugBattleSpeed, BattleDebugTool::debugBattleSpeed);
    // Passing the current value changes nothing now; the object is there for the return at the end
    // of the test.
    const ScopedValue stage(BattleDebugTool::debugStageId, BattleDebugTool::debugStageId);
    const ScopedValue level(BattleDebugTool::debugLevelId, BattleDebugTool::debugLevelId);
    // The row for stage 2, level 3 must exist before enterBattle, as the switches send the battle
    // there in place of the description's 1 and 1.
    setRows("Level", R"({"2": {"3": {"levelWave": "1", "mapType": [3, "map_test"]}}})", true);
    runScript(R"(
        import { BattleDebugTool } from "native";
        BattleDebugTool.damicSetValue("debugBattleSpeed", 20000);
        BattleDebugTool.damicSetValue("debugStageId", 2);
        BattleDebugTool.damicSetValue("debugLevelId", 3);
        BattleDebugTool.damicSetValue("noSuchSwitch", 5);)");
    EXPECT_EQ(BattleDebugTool::debugBattleSpeed, 20000);
    EXPECT_EQ(countLogged("there is no debug switch"), 1);
    takeErrors();

    enterBattle();
    EXPECT_EQ(BattleSceneManager::battleData.find("stageId").asInt(), 2);
    EXPECT_EQ(BattleSceneManager::battleData.find("levelId").asInt(), 3);
    step(5);
    EXPECT_EQ(battle().updateCount, 10);  // twice the speed

    // Either id alone leaves the scripts' ids.
    BattleDebugTool::damicSetValue("debugLevelId", 0);
    // The stage switch is still 2 here, so the ids of 1 below show that it has no effect without a
    // level.
    enterBattle();
    EXPECT_EQ(BattleSceneManager::battleData.find("stageId").asInt(), 1);
    EXPECT_EQ(BattleSceneManager::battleData.find("levelId").asInt(), 1);
}

TEST_F(BattleDebugTest, BaseAttributesFollowTheFactorGivenAndARestartForgetsThem) {
    const auto attack = [](float factor) {
        return BattleFunc::instance().getBattleBaseAttr("2001", 1, factor).valueOr(AttrId(1)).fixed;
    };
    EXPECT_EQ(attack(1), 10);
    EXPECT_EQ(attack(2.5f), 25);
    // Asking for factor 1 again after 2.5 shows that the factor is applied to each result and not
    // left in the cached attributes.
    EXPECT_EQ(attack(1), 10);
    EXPECT_EQ(attack(0.55f), 5);  // floored

    setRows("BaseAttribute", R"({"2001": {"baseAttribute": [[1, 30, 0], [3, 100, 0]]}})");
    EXPECT_EQ(attack(1), 10);  // cached until the restart
    // Drops the cached attributes, so the next call reads the row set above.
    BattleFunc::onGameDestory();
    EXPECT_EQ(attack(1), 30);
}

TEST_F(BattleDebugTest, VerticalSyncIsOffOnlyForMinusOne) {
    struct Case {
        int state;
        int count;
    };
    // The list has -1 twice and other states three times, which gives the log counts below. The
    // neighbours 1 and 0 both lead to a count of 1, so a line is logged even when the setting
    // doesn't change.
    for (const Case c : {Case{-1, 0}, Case{1, 1}, Case{0, 1}, Case{-1, 0}, Case{5, 1}}) {
        BattleSceneManager::setBattleDebugInfo(11, c.state);
        EXPECT_EQ(QualitySettings::vSyncCount, c.count) << c.state;
    }
    EXPECT_EQ(countLogged("vSyncCount:0"), 2);
    EXPECT_EQ(countLogged("vSyncCount:1"), 3);
}

TEST_F(BattleDebugTest, ModelsHiddenBetweenBattlesStayHiddenInTheNext) {
    // With no battle running the call logs a message but still keeps the state, which the next
    // battle takes up.
    BattleSceneManager::setBattleDebugInfo(3, 0);
    EXPECT_EQ(countLogged("no battle is running for the debug switch"), 1);
    enterBattle();
    EXPECT_FALSE(car().myView()->visible());
    // A monster spawned after the switch was set is hidden as well, not just the car that was
    // there at the start.
    EXPECT_FALSE(spawnMonster(0, 30000).myView()->visible());

    BattleSceneManager::setBattleDebugInfo(3, 1);
    EXPECT_TRUE(car().myView()->visible());
    enterBattle();
    EXPECT_TRUE(car().myView()->visible());
}

TEST_F(BattleDebugTest, TrigonometryGoesByWholeDegreesWithHalvesToEven) {
    struct Case {
        float degrees;
        int tableDegree;
    };
    // Halves go to the even degree, so 2.5 gives 2 but 3.5 gives 4. Whole turns drop out with the
    // sign kept: 725 - 720 = 5 and -365 + 360 = -5.
    const Case cases[] = {{2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {725, 5}, {-365, -5}, {90, 90}, {-270.4f, -270}};
    for (const Case& c : cases) {
        const float rad = radiansOf(c.degrees);
        // Guards the case itself: if the angle didn't convert back exactly, a half would no longer
        // be a half and the checks below would test something else.
        ASSERT_EQ(BattleFunc::radtoAngle * rad, c.degrees);
        const float expected = static_cast<float>(c.tableDegree) * BattleFunc::angletoRad;
        EXPECT_FLOAT_EQ(BattleFunc::GetMathCos(rad), std::cos(expected)) << c.degrees;
        EXPECT_FLOAT_EQ(BattleFunc::GetMathSin(rad), std::sin(expected)) << c.degrees;
    }
}

TEST_F(BattleDebugTest, MillisecondsBecomeFramesWithHalvesToEven) {
    struct Case {
        float ms;
        int frames;
    };
    // At 60 frames a second, 75 ms is 4.5 frames and goes to 4, 25 ms is 1.5 and goes to 2, and 41
    // ms is 2.46 and goes to 2.
    for (const Case c : {Case{75, 4}, Case{41, 2}, Case{500, 30}, Case{25, 2}, Case{0, 0}}) {
        EXPECT_EQ(BattleFunc::turnMinisecondToframe(c.ms), c.frames) << c.ms;
    }
    // The first number counts in steps of 100000: 3 x 100000 + 7.
    EXPECT_EQ(BattleFunc::getKeyByPos(3, 7), 300007);
}

TEST_F(BattleDebugTest, TheDebugRoleSwitchPicksWhoseLinesAreLogged) {
    enterBattle();
    const InstanceLogical& monster = spawnMonster(0, 30000);
    struct Case {
        int debugRoleId;
        bool forCar, forMonster;
    };
    // 0 logs nobody, -1 both sides, -2 the car alone and -3 the monster alone. A positive value
    // picks the role with that id.
    const Case cases[] = {{0, false, false}, {-1, true, true},    {-2, true, false},
                          {-3, false, true}, {1001, true, false}, {2001, false, true}};
    const ScopedValue logged(BattleDebugTool::debugRoleId, 0);
    for (const Case& c : cases) {
        BattleDebugTool::debugRoleId = c.debugRoleId;
        // Each case has its own text, so its counts can't include lines logged by an earlier case.
        const std::string line = "line" + std::to_string(c.debugRoleId);
        BattleLogsManager::debugRoleEcho(&car(), line);
        BattleLogsManager::debugRoleEcho(&monster, line);
        EXPECT_EQ(countLogged("[debug:1001 ]" + line), c.forCar ? 1 : 0) << c.debugRoleId;
        EXPECT_EQ(countLogged("[debug:2001 ]" + line), c.forMonster ? 1 : 0) << c.debugRoleId;
    }
}

TEST_F(BattleDebugTest, DirectionsCellsAndRatesFollowTheirRounding) {
    // Eight directions of 45 degrees, each centred on its angle, so the first border lies at π/8,
    // about 0.393: 0.39 is still 0 and 0.4 is 1. Angles just below a full turn or below zero wrap
    // to 0.
    for (const auto& [rad, way] : {std::pair{6.2f, 0}, {-0.1f, 0}, {0.5f, 1}, {0.39f, 0}, {0.4f, 1}, {3.1415927f, 4}}) {
        EXPECT_EQ(BattleFunc::getRadToIndex(rad), way) << rad;
    }
    // The values fit width / 120 held between 0.3 and 1: 30 gives 0.25 and is raised to 0.3, 240
    // gives 2 and is cut to 1.
    for (const auto& [width, scale] : {std::pair{30.0f, 0.3f}, {240.0f, 1.0f}, {60.0f, 0.5f}, {0.0f, 0.3f}}) {
        EXPECT_FLOAT_EQ(BattleFunc::getShadeScale(width), scale) << width;
    }
    // Cells are 10000 wide and positions round up, so a border belongs to the lower cell: 10000 is
    // in cell 1 and 10001 in cell 2. Likewise -1 goes to cell 0 and -10001 to cell -1.
    EXPECT_EQ(BattleFunc::getGridPosByOrthoPosXZ(10000, 0), (BattleFunc::Cell{1, 0}));
    EXPECT_EQ(BattleFunc::getGridPosByOrthoPosXZ(10001, -1), (BattleFunc::Cell{2, 0}));
    EXPECT_EQ(BattleFunc::getGridPosByOrthoPosXZ(-10001, 25000), (BattleFunc::Cell{-1, 3}));
    PointExpand centre;
    // The centre lies half a cell below the upper border: (1 - 0.5) x 10000 = 5000, and for cell
    // -2 it is -25000.
    BattleFunc::getTruePosByGrid({1, 1}, centre);
    EXPECT_EQ(Vec2(centre.x, centre.z), Vec2(5000, 5000));
    BattleFunc::getTruePosByGrid({0, -2}, centre);
    EXPECT_EQ(Vec2(centre.x, centre.z), Vec2(-5000, -25000));

    EXPECT_EQ(BattleFunc::turnAddSpeedToFrame(9000), 2);  // 2.5, to the even
    // 12600 / 3600 = 3.5, which goes up to the even 4.
    EXPECT_EQ(BattleFunc::turnAddSpeedToFrame(12600), 4);
    EXPECT_FLOAT_EQ(BattleFunc::turnSpeedToFrame(600), 10);
    EXPECT_EQ(BattleFunc::getZorderOffset(1), -15);
    EXPECT_EQ(BattleFunc::getZorderOffset(-1), 15);
    EXPECT_EQ(BattleFunc::getZorderOffset(2), 0);
}

TEST_F(BattleDebugTest, LevelValuesAreLiteralsOrCellsOfTheLevelsParams) {
    setRows("SkillUpdate", R"({"99003": {"2": {"params": [[7, 8]]}}})", true);
    BattleFunc& func = BattleFunc::instance();
    const Json params = Json::parse("[[1, 2, 3], [4, 5, 6]]");
    EXPECT_EQ(func.getSkillValueByParams("25", "99003", 1, {}, "test"), 25);
    // The text is row_column, both counted from 1: row 2, column 3 of `params` is 6.
    EXPECT_EQ(func.getSkillValueByParams("2_3", "99003", 1, params, "test"), 6);
    // With no params given, the cell comes from the SkillUpdate row of that skill and level, here
    // [[7, 8]] of level 2.
    EXPECT_EQ(func.getSkillValueByParams("1_2", "99003", 2, {}, "test"), 8);
    EXPECT_EQ(countLogged("SkillCfgsError"), 0);

    // A row or column outside the params gives 0 and an error, as does an empty skill id below,
    // even though its cell "1_1" exists.
    EXPECT_EQ(func.getSkillValueByParams("3_1", "99003", 1, params, "test"), 0);
    EXPECT_EQ(func.getSkillValueByParams("1_4", "99003", 1, params, "test"), 0);
    EXPECT_EQ(func.getSkillValueByParams("1_1", "", 1, params, "test"), 0);
    EXPECT_EQ(countLogged("参数配置错误,skillId:"), 2);
    EXPECT_EQ(countLogged("读取技能升级配表的属性没有配skillId"), 1);
    takeErrors();
}

TEST_F(BattleDebugTest, BaseAttributesGrowWithTheLevelBeforeTheFactor) {
    // An attribute may be a list or comma-separated text; "3,100,0" reads as [3, 100, 0].
    setRows("BaseAttribute",
            R"({"2001": {"baseAttribute": [[1, 10, 100], "3,100,0"], "attributeAdd": [[1, 5, 50], [13, 1, 1]]}})");
    const AttrTable level3 = BattleFunc::instance().getBattleBaseAttr("2001", 3, 1.5f);
    EXPECT_EQ(level3.valueOr(AttrId(1)), (AttrValue{30, 300}));  // (10 + 2 x 5) x 1.5, (100 + 2 x 50) x 1.5
    EXPECT_EQ(level3.valueOr(AttrId(3)), (AttrValue{150, 0}));
    EXPECT_FALSE(level3.contains(AttrId(13)));  // growth only of what the row has
    // Level 1 has no growth, because the growth counts level - 1 times.
    EXPECT_EQ(BattleFunc::instance().getBattleBaseAttr("2001", 1).valueOr(AttrId(1)), (AttrValue{10, 100}));
}

TEST_F(BattleDebugTest, AHerosSkillListsTakeTheLevelsOfItsStars) {
    BattleFunc& func = BattleFunc::instance();
    const Json hero = Json::parse(R"({"energySkill": 500, "singledSkill": ["100", ["200", "3"], "300"]})");
    const Json stars = Json::parse(R"({"skill": [["300", "4"], ["500", "2"], ["400", "5"]]})");
    const auto text = [](const Json& rows) { return rows.dump(); };
    // The hero's 500 is a number and the star's "500" a text, yet they match and the star's level
    // 2 applies.
    EXPECT_EQ(text(func.getEnergySkills(hero, stars)), R"([["500","2"]])");
    // Without stars the level is "1" and the id stays the number it was in the hero's row.
    EXPECT_EQ(text(func.getEnergySkills(hero)), R"([[500,"1"]])");
    EXPECT_EQ(text(func.getEnergySkills(Json::object(), stars)), "[]");
    // 100 has no level and gets 1, 200 keeps its own 3, and 300 takes 4 from the stars. 400 is
    // known only to the stars and goes to the end, while 500 is left out as the energy skill.
    EXPECT_EQ(text(func.getNormalSingleSkill(hero, stars)), R"([["100","1"],["200","3"],["300","4"],["400","5"]])");
    EXPECT_EQ(text(func.getNormalSingleSkill(Json::parse(R"({"energySkill": 500})"), stars)),
              R"([["300","4"],["400","5"]])");
}

}  // namespace
}  // namespace cb
