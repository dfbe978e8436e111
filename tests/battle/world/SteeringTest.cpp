/*
 * Steers the car with queued touches and then checks what came of it: the touch reports, the car's
 * position, the borders that turn bullets back, the map's walls and ground, and the allocations of
 * a frame update. Rows for levels and waves are set before the battle that reads them is entered.
 * Several tests leave one battle and enter another in the same fixture, to see what the
 * controllers and the scene carry over.
 */
#include <array>
#include <cmath>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/world/map/BattleMapControler.h"
#include "battle/world/map/PositionControler.h"
#include "battle/world/waves/RefreshControler.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "support/AllocationCounter.h"
#include "view/wrappers/BaseViewExpand.h"

namespace cb {
namespace {

class SteeringTest : public BattleFixture {
protected:
    // The step comes between the queued touch and the command, so the finger's position has been
    // through a frame by the time the command arrives. Press and lift each use up one frame this
    // way.
    void press(Vec2 at) {
        Input::queueTouch(TouchPhase::Began, at);
        step();
        battle().receiveUIHandle(BattleConst::call_battle_touchDown, 0, 0, 0, 0);
    }
    // Only queues the move, so nothing changes until the caller steps.
    void drag(Vec2 to) { Input::queueTouch(TouchPhase::Moved, to); }
    void lift(Vec2 at) {
        Input::queueTouch(TouchPhase::Ended, at);
        step();
        battle().receiveUIHandle(BattleConst::call_battle_touchUp, 0, 0, 0, 0);
    }

    // Keeps the order of reporting, so back() is the latest. In these tests the first number is 1
    // for a press, followed by its position, 2 for steering, followed by the angle, and 3 for a
    // lift.
    std::vector<std::array<int, 3>> touchReports() const {
        std::vector<std::array<int, 3>> found;
        for (const Report& report : reportsOf(BattleConst::callTs_touchBack))
            found.push_back({report.a, report.b, report.c});
        return found;
    }

    /// A level of one plain wave on a map of that "mapType".
    static void setMap(std::string_view mapType) {
        // The row is chapter 1, level 6, so a battle must be entered with levelId 6 to play on
        // this map.
        setRows("Level", fmt::format(R"({{"1": {{"6": {{"levelWave": "1", "mapType": {}}}}}}})", mapType));
    }
};

TEST_F(SteeringTest, TheJoystickSteersFromWhereTheFingerWentDown) {
    enterBattle();
    press({100, 100});
    EXPECT_EQ(touchReports(), (std::vector<std::array<int, 3>>{{1, 100, 100}}));
    step(5);  // held still: no steering
    EXPECT_EQ(touchReports().size(), 1u);

    struct Case {
        Vec2 to;
        int degrees;  // floored, counter-clockwise from screen right
    };
    // Angles are taken from the press at (100, 100). The third drag is offset by (100, -98.27),
    // about -44.5 degrees, which floors to -45 where truncation would give -44. The drag to the
    // right comes last because the distance check below needs the car heading along +x.
    for (const Case& c : std::vector<Case>{{{100, 200}, 90}, {{0, 100}, 180}, {{200, 1.73f}, -45}, {{200, 100}, 0}}) {
        drag(c.to);
        step();
        EXPECT_EQ(touchReports().back(), (std::array<int, 3>{2, c.degrees, 0})) << c.degrees;
    }
    // Driving along +x now, at the car's run speed.
    const float x = car().pos.x;
    step(30);
    EXPECT_GT(car().pos.x, x + 10000);

    lift({200, 100});
    EXPECT_EQ(touchReports().back(), (std::array<int, 3>{3, 0, 0}));
    const size_t reported = touchReports().size();
    step(60);
    // The lift is reported once, and a second of idle frames adds nothing.
    EXPECT_EQ(touchReports().size(), reported);
}

TEST_F(SteeringTest, TheCarDrivesItselfForwardAndSlidesInItsLane) {
    enterBattle(R"({"gameMode": 4})");
    const PointExpand start = car().pos;
    step(10);
    EXPECT_EQ(car().pos.x, start.x);
    // Nobody has touched the screen yet: z grows by the walk speed each frame while x stays put.
    EXPECT_NEAR(car().pos.z, start.z + 10 * car().walkSpeed(), 2);

    press({300, 300});
    const float x = car().pos.x;
    drag({300 + static_cast<float>(Screen::width) * 0.05f, 300});  // a twentieth of the screen is 4000
    step();
    EXPECT_NEAR(car().pos.x, x + 4000, 1);
    // By the scale above, two screen widths would be 160000, so the car is held at the lane's
    // edge, 35000.
    drag({300 + static_cast<float>(Screen::width) * 2, 300});
    step();
    EXPECT_EQ(car().pos.x, 35000);
    EXPECT_TRUE(touchReports().empty());
}

TEST_F(SteeringTest, BordersFollowTheMapAndBulletsBounceOnlyPastThem) {
    enterBattle(R"({"xpos": 0, "zpos": 0})");
    PositionControler& positions = *battle().posControler;
    const float w = BattleFunc::halfWidth, h = BattleFunc::halfHeight;
    struct Case {
        float x, z, vx, vz;
        int outX, outZ;
    };
    // An axis answers 1 or -1 only if the point is strictly past that edge and still moving
    // outwards. Exactly on the edge (w) gives 0, and so does a point beyond it that is already
    // coming back. The axes are judged separately, so the corner case sets both.
    for (const Case& c : std::vector<Case>{{w + 1, 0, 1, 0, 1, 0},
                                           {w, 0, 1, 0, 0, 0},
                                           {-w - 1, 0, -1, 0, -1, 0},
                                           {-w - 1, 0, 1, 0, 0, 0},
                                           {0, h + 1, 0, 1, 0, 1},
                                           {0, -h - 1, 1, -1, 0, -1},
                                           {w + 1, h + 1, 1, 1, 1, 1}}) {
        PointExpand out;
        positions.checkBorder(c.x, c.z, 0, 0, c.vx, c.vz, 0, out);
        EXPECT_EQ(out.x, c.outX) << c.x << ", " << c.z;
        EXPECT_EQ(out.z, c.outZ) << c.x << ", " << c.z;
    }
    battle().exitBattle();

    setMap(R"([0, 144000, 90000, "map_test"])");
    enterBattle(R"({"levelId": 6})");
    const BattleMapControler& map = *battle().mapControler;
    // The reference was taken in the battle before, so this relies on the same controller serving
    // both. The borders are half the map's size to each side: 144000 / 2 = 72000 and 90000 / 2 =
    // 45000.
    EXPECT_EQ(positions.screenBorder.x, -72000);
    EXPECT_EQ(positions.screenBorder.xMax, 72000);
    EXPECT_EQ(positions.screenBorder.y, -45000);
    EXPECT_EQ(positions.screenBorder.yMax, 45000);
    EXPECT_EQ(map.limitCameraMoveWidth, 144000);
    EXPECT_EQ(map.limitCameraMoveHeight, 90000);
    // Walls are placed in scene units, 10000 world units to one, so the border at 72000 puts a
    // wall at 7.2.
    for (const auto& [wall, x, y] : std::vector<std::tuple<BaseViewExpand*, float, float>>{{map.left.get(), -7.2f, 0},
                                                                                           {map.right.get(), 7.2f, 0},
                                                                                           {map.down.get(), 0, -4.5f},
                                                                                           {map.up.get(), 0, 4.5f}}) {
        ASSERT_TRUE(wall);
        EXPECT_TRUE(wall->visible());
        EXPECT_FLOAT_EQ(wall->localPosition().x, x);
        EXPECT_FLOAT_EQ(wall->localPosition().y, y);
    }
}

TEST_F(SteeringTest, ABossArenaNarrowsItsBorderOnceItIsRecomputed) {
    setRows("LevelWave", R"({"1": {"2": {"waveType": 2, "time": 1, "bossObstacle": [1, 60000, 100000, 1]}}})");
    enterBattle();
    step(60);  // the arena rises after the borders of this frame were made
    ASSERT_TRUE(battle().refreshControler->isBossWave());
    PositionControler& positions = *battle().posControler;
    // The centre is a Vec2, so its y holds the world's z.
    const float z = positions.bossCenter.y;
    // Stays on the centre's x with no sideways speed, so only the upper and lower edges can
    // answer.
    const auto bounce = [&](float atZ, float vz) {
        PointExpand out;
        positions.checkBorder(positions.bossCenter.x, atZ, 0, 0, 0, vz, 0, out);
        return static_cast<int>(out.z);
    };
    EXPECT_EQ(bounce(z + 45000, 1), 0);
    EXPECT_EQ(bounce(z + 50001, 1), 1);
    positions.updateBorder();
    // The edge is now about 40000 from the centre on both sides, so the point at 45000 that passed
    // before would bounce.
    EXPECT_EQ(bounce(z + 40001, 1), 1);
    EXPECT_EQ(bounce(z - 40001, -1), -1);
    EXPECT_EQ(bounce(z - 39999, -1), 0);
}

TEST_F(SteeringTest, AMapKeepsWhatTheNextLevelDoesNotName) {
    setRows("LevelWave", R"({"1": {"1": {"waveType": 2, "bossObstacle": [1, 60000, 100000, 1]}}})");
    setMap(R"([0, 144000, 90000, "map_test"])");
    enterBattle(R"({"levelId": 6})");
    const BattleMapControler& map = *battle().mapControler;
    // A copy, since the map reference shows the live values and would otherwise be compared with
    // itself after the second battle.
    const std::vector<Vec2> dropSpots = map.adjustPosArr;
    const Vec2 bossCenter = battle().posControler->bossCenter;
    // Without this, a centre that was never set would also pass the comparison at the end.
    EXPECT_NE(bossCenter, Vec2());
    battle().exitBattle();

    setRows("LevelWave", R"({"1": {"1": {"waveType": 0, "bossObstacle": null}}})");
    // This type names one size only, the width, so the height has to come from the battle before.
    setMap(R"([2, 60000, "map_test"])");
    enterBattle(R"({"levelId": 6})");
    EXPECT_EQ(map.mapBlockWidth, 60000);
    EXPECT_EQ(map.mapBlockHeight, 90000);  // of the last level
    EXPECT_EQ(map.limitCameraMoveWidth, 34000);
    EXPECT_EQ(map.limitCameraMoveHeight, 90000);
    EXPECT_EQ(map.adjustPosArr, dropSpots);  // made once
    EXPECT_EQ(battle().posControler->bossCenter, bossCenter);
    EXPECT_FALSE(map.bossMapBlock);
    EXPECT_TRUE(map.left->visible());
    EXPECT_FALSE(map.up->visible());
}

TEST_F(SteeringTest, ABattlesGroundShowsUntilItsExitAndNotOnTheShowcaseAfter) {
    enterBattle();
    SceneObject* backgrounds = Scene::find("stageRoot/sceneRoot/battleCtn/battleScene/scene/bgctn");
    ASSERT_NE(backgrounds, nullptr);
    // Looks the child up anew on each call. It must still exist after the exit, where it is hidden
    // but not removed.
    const auto ground = [&] { return backgrounds->findChild("map_test"); };
    ASSERT_NE(ground(), nullptr);
    EXPECT_TRUE(ground()->activeSelf());
    battle().exitBattle();
    EXPECT_FALSE(ground()->activeSelf());

    enterBattle(R"({"gameMode": 7})");
    step(2);
    EXPECT_FALSE(ground()->activeSelf());
    battle().exitBattle();
    enterBattle();
    EXPECT_TRUE(ground()->activeSelf());
}

TEST_F(SteeringTest, TheChaseAllocatesNothing) {
    enterBattle();
    // Sixty monsters on a circle of radius 30000, at angles from 0 to 5.9 radians, just short of a
    // full turn.
    for (int i = 0; i < 60; ++i) spawnMonster(30000 * std::cos(i * 0.1f), 30000 * std::sin(i * 0.1f));
    // Whatever these two frames allocate falls outside the count, which starts with the counter
    // below.
    step(2);
    PositionControler& positions = *battle().posControler;
    const AllocationCounter counter;
    // Called directly rather than through step(), so the count covers this controller's update and
    // not the rest of the frame.
    for (int frame = 0; frame < 120; ++frame) positions.updateFrame();
    EXPECT_EQ(counter.count(), 0u);
}

}  // namespace
}  // namespace cb
