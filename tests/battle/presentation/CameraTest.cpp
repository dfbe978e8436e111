#include <vector>

#include <gmock/gmock.h>

#include "battle/BattleFixture.h"
#include "battle/core/BattleTuning.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/presentation/CameraControler.h"
#include "battle/world/BattleGuideControler.h"
#include "battle/world/map/BattleMapControler.h"
#include "battle/world/waves/RefreshControler.h"
#include "engine/render/Camera.h"
#include "framework/config/ConfigManager.h"

namespace cb {
namespace {

class CameraTest : public BattleFixture {
protected:
    CameraControler& cameras() const { return *battle().cameraControler; }
    Camera& camera() const { return *cameras().camera; }
    Vec2 cameraAt() const { return Vec2(camera().object().localPosition()); }
    float size() const { return camera().orthographicSize; }

    /// Puts the car's view at (x, y) and lets the camera step once, past its eased start.
    void stepWithCarAt(float x, float y) const {
        car().myView()->set3dPos(x, y, 0);
        cameras().updateFrame();
    }

    void skipEasedStart() const { battle().updateCount += 5; }

    static Json zoomRow(int cameraSize, float endTime) {
        return Json::object({{"cameraParams", Json::array({cameraSize})}, {"targetCameraSizeEndTime", endTime}});
    }

    /// Steps the zoom until it returns to following; gives the sizes on the way.
    std::vector<float> zoomToEnd() const {
        std::vector<float> sizes;
        while (cameras().cameraState == CameraControler::State::Zoom && sizes.size() < 2000) {
            cameras().updateFrame();
            sizes.push_back(size());
        }
        return sizes;
    }

    float zoomedSize() const {
        zoomToEnd();
        return size();
    }
};

TEST_F(CameraTest, TheCameraFollowsTheCarWithinTheMapsShape) {
    enterBattle();
    step();
    skipEasedStart();
    battle().mapControler->limitCameraMoveWidth = 200000;
    battle().mapControler->limitCameraMoveHeight = 300000;
    struct Case {
        int mapType;
        Vec2 camera;
    };
    // Horizontal maps bound y to half the height limit, vertical ones x to half the width limit, rect maps both.
    const Case cases[] = {{BattleConst::blockMap_type_full, {100, 100}},
                          {BattleConst::blockMap_type_horizontal, {100, 15}},
                          {BattleConst::blockMap_type_vertical, {10, 100}},
                          {BattleConst::blockMap_type_rect, {10, 15}},
                          {7, {100, 100}}};
    for (const Case& c : cases) {
        battle().mapBlockType = c.mapType;
        stepWithCarAt(100, 100);
        EXPECT_EQ(cameraAt(), c.camera) << c.mapType;
        EXPECT_EQ(camera().object().localPosition().z, -200);
    }
    battle().mapBlockType = BattleConst::blockMap_type_rect;
    stepWithCarAt(-100, -100);
    EXPECT_EQ(cameraAt(), Vec2(-10, -15));
}

TEST_F(CameraTest, AfterABattleStartsTheCameraEasesForFiveFramesThenSnaps) {
    enterBattle();
    step();
    cameras().setData();
    camera().object().setLocalPosition({0, 0, -200});
    // A fifth of the way, but at least 0.15.
    stepWithCarAt(10, 0.5f);
    EXPECT_NEAR(cameraAt().x, 2, 1e-5f);
    EXPECT_NEAR(cameraAt().y, 0.15f, 1e-5f);
    skipEasedStart();
    stepWithCarAt(10, 0.5f);
    EXPECT_EQ(cameraAt(), Vec2(10, 0.5f));
}

TEST_F(CameraTest, WavesZoomAndFurvexModeZoomsOutUnlessTheWaveIsWiderStill) {
    enterBattle();
    step();
    const float base = size();
    ASSERT_NE(base, 5.5f);

    cameras().oneWwaveCameraSet(zoomRow(60000, 30));
    std::vector<float> sizes = zoomToEnd();
    ASSERT_GE(sizes.size(), 2);
    // 5 % of what is left, and at least 0.01, each frame.
    EXPECT_NEAR(std::abs(sizes[0] - base), std::max(std::abs(6 - base) * 0.05f, 0.01f), 1e-4f);
    EXPECT_EQ(sizes.back(), 6);

    cameras().SetFurvexModelCameraState(true);
    EXPECT_EQ(zoomedSize(), 7.5f);
    cameras().SetFurvexModelCameraState(false);
    EXPECT_EQ(zoomedSize(), 6);

    // A wave as wide as 6.9 keeps its size through furvex mode.
    cameras().oneWwaveCameraSet(zoomRow(69000, 30));
    zoomToEnd();
    cameras().SetFurvexModelCameraState(true);
    EXPECT_NEAR(zoomedSize(), 6.9f, 1e-5f);
    cameras().SetFurvexModelCameraState(false);
    zoomToEnd();

    // A wave entered while furvex mode runs waits for its end.
    car().currentKillFurvexSchedule = 100;
    cameras().oneWwaveCameraSet(zoomRow(55000, 30));
    EXPECT_EQ(cameras().cameraState, CameraControler::State::Follow);
    car().currentKillFurvexSchedule = 0;
    cameras().SetFurvexModelCameraState(false);
    EXPECT_EQ(zoomedSize(), 5.5f);

    // A wave without a zoom returns to the base size once the last zoom's time is over, and not before.
    const Json plain = Json::object();
    battle().refreshControler->gameTime = 29;
    cameras().oneWwaveCameraSet(plain);
    EXPECT_EQ(cameras().cameraState, CameraControler::State::Follow);
    battle().refreshControler->gameTime = 30;
    cameras().oneWwaveCameraSet(plain);
    EXPECT_EQ(zoomedSize(), base);
}

TEST_F(CameraTest, EnteringAWaveReadsItsRowWithoutChangingTheTable) {
    setRows("LevelWave", R"({"1": {"2": {"cameraParams": [60000]}}})", true);
    enterBattle();
    step();
    RefreshControler& waves = *battle().refreshControler;
    const int waveCount = waves.totalWaveCount;

    // Past the level's own waves an endless wave takes the row its group names.
    const std::vector<int> group = BattleFunc::endLessWaveGroup;
    BattleFunc::endLessWaveGroup = {2};
    waves.totalWaveCount = waveCount + 3;
    cameras().enterOneWave(waveCount + 2);
    EXPECT_EQ(cameras().cameraState, CameraControler::State::Zoom);
    EXPECT_NEAR(zoomedSize(), 6, 1e-5f);
    cameras().enterOneWave(2);
    EXPECT_EQ(cameras().targetCameraSizeEndTime, waves.waveEndTimeMap.valueOr(2));
    BattleFunc::endLessWaveGroup = group;

    // A wave without a row is remembered as none and changes nothing.
    cameras().oneWwaveCameraSet(zoomRow(55000, 0));
    zoomToEnd();
    cameras().enterOneWave(waveCount + 9);
    EXPECT_TRUE(cameras().lastWaveCfg.isNull());
    EXPECT_EQ(cameras().cameraState, CameraControler::State::Follow);

    const Json rows = ConfigManager::GetCfgDatas("LevelWave", "1");
    EXPECT_FALSE(rows.find("2").has("targetCameraSizeEndTime"));
    EXPECT_FALSE(rows.has(std::to_string(waveCount + 2)));
    battle().exitBattle();
    step();
    enterBattle();
    EXPECT_EQ(battle().refreshControler->totalWaveCount, waveCount);
}

TEST_F(CameraTest, TheCameraWalksTheTutorialFromItsZoomToTheTruce) {
    enterBattle();
    step();
    const float base = size();
    ASSERT_GT(base, 4);
    battle().guideState = GuideState::zoomingIn;
    cameras().oneWwaveCameraSet(zoomRow(40000, 0));
    ASSERT_TRUE(stepUntil([&] { return battle().guideState == GuideState::enemiesAttack; }, 400));
    EXPECT_EQ(size(), 4);
    // 180 frames on the tutorial asks for the way back, and from a closer view the size snaps back at once.
    step(179);
    EXPECT_EQ(battle().guideState, GuideState::enemiesAttack);
    step();
    EXPECT_EQ(battle().guideState, GuideState::truce);
    EXPECT_EQ(size(), base);

    // From a wider view it creeps back 0.00001 a frame.
    battle().guideState = GuideState::zoomingOut;
    camera().orthographicSize = base + 0.5f;
    cameras().updateFrame();
    EXPECT_NEAR(size(), base + 0.5f - 0.00001f, 1e-6f);
    EXPECT_EQ(battle().guideState, GuideState::zoomingOut);

    // While the car drives itself in, the camera does not move.
    battle().guideState = GuideState::drivingIn;
    const Vec2 before = cameraAt();
    stepWithCarAt(before.x + 5, before.y);
    EXPECT_EQ(cameraAt(), before);
}

TEST_F(CameraTest, AShakeSwingsEveryIntervalAndEndsAtRest) {
    struct Case {
        int style;
        int intervel;
        std::vector<Vec2> offsets;  ///< after each step
    };
    const Case cases[] = {
        {3, 2, {{0.1f, 0.1f}, {0.1f, 0.1f}, {-0.1f, -0.1f}, {-0.1f, -0.1f}, {0.1f, 0.1f}, {0, 0}}},
        {1, 3, {{-0.1f, 0}, {-0.1f, 0}, {-0.1f, 0}, {0.1f, 0}, {0.1f, 0}, {0, 0}}},
        {2, 1, {{0, -0.1f}, {0, 0.1f}, {0, -0.1f}, {0, 0.1f}, {0, -0.1f}, {0, 0}}},
        {3, 0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        ShakeParams shake{.frame = 6, .style = c.style, .strength = 0.1f, .intervel = c.intervel};
        std::vector<Vec2> offsets;
        for (int i = 0; i < 7; ++i) {
            CameraControler::updateShakeParams(shake);
            if (i < 6) offsets.emplace_back(shake.x, shake.y);
        }
        EXPECT_EQ(offsets, c.offsets) << "style " << c.style << ", interval " << c.intervel;
        EXPECT_EQ(shake.frame, 0);
    }
}

}  // namespace
}  // namespace cb
