#include <cmath>

#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/core/BattleDebugTool.h"
#include "battle/core/BattleFunc.h"
#include "battle/presentation/BattleRoleView.h"
#include "engine/render/RenderSettings.h"

namespace cb {

namespace {

using BattleDebugTest = BattleFixture;

/// An angle in radians that turns back into exactly `degrees`, so that halves stay halves.
float radiansOf(float degrees) {
    float rad = degrees / BattleFunc::radtoAngle;
    for (int step = 0; step < 16 && BattleFunc::radtoAngle * rad != degrees; ++step) {
        rad = std::nextafter(rad, BattleFunc::radtoAngle * rad < degrees ? 1e9f : -1e9f);
    }
    return rad;
}

TEST_F(BattleDebugTest, ScriptsSetSwitchesByNameBeforeAnyBattleAndUnknownNamesAreIgnored) {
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
    EXPECT_EQ(attack(1), 10);
    EXPECT_EQ(attack(0.55f), 5);  // floored

    setRows("BaseAttribute", R"({"2001": {"baseAttribute": [[1, 30, 0], [3, 100, 0]]}})");
    EXPECT_EQ(attack(1), 10);  // cached until the restart
    BattleFunc::onGameDestory();
    EXPECT_EQ(attack(1), 30);
}

TEST_F(BattleDebugTest, VerticalSyncIsOffOnlyForMinusOne) {
    struct Case {
        int state;
        int count;
    };
    for (const Case c : {Case{-1, 0}, Case{1, 1}, Case{0, 1}, Case{-1, 0}, Case{5, 1}}) {
        BattleSceneManager::setBattleDebugInfo(11, c.state);
        EXPECT_EQ(QualitySettings::vSyncCount, c.count) << c.state;
    }
    EXPECT_EQ(countLogged("vSyncCount:0"), 2);
    EXPECT_EQ(countLogged("vSyncCount:1"), 3);
}

TEST_F(BattleDebugTest, ModelsHiddenBetweenBattlesStayHiddenInTheNext) {
    BattleSceneManager::setBattleDebugInfo(3, 0);
    EXPECT_EQ(countLogged("no battle is running for the debug switch"), 1);
    enterBattle();
    EXPECT_FALSE(car().myView()->visible());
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
    const Case cases[] = {{2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {725, 5}, {-365, -5}, {90, 90}, {-270.4f, -270}};
    for (const Case& c : cases) {
        const float rad = radiansOf(c.degrees);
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
    for (const Case c : {Case{75, 4}, Case{41, 2}, Case{500, 30}, Case{25, 2}, Case{0, 0}}) {
        EXPECT_EQ(BattleFunc::turnMinisecondToframe(c.ms), c.frames) << c.ms;
    }
    EXPECT_EQ(BattleFunc::getKeyByPos(3, 7), 300007);
}

}  // namespace
}  // namespace cb
