/*
 * Checks the arithmetic of movement without a battle: the speed ratio at a given frame, the number
 * of frames a move takes, and the order in which a path hands out its points. InstanceMoveEntity
 * is a single move and InstanceMoveMultyEntity a path of several points, each with its own set of
 * styles. The tests set moveFrame by hand to ask for any frame directly, so no object is actually
 * moved.
 */
#include <vector>

#include <gtest/gtest.h>

#include "battle/units/motion/InstanceMoveEntity.h"
#include "battle/units/motion/InstanceMoveMultyEntity.h"

namespace cb {

namespace {

TEST(MoveEntityTest, SpeedProfilesOfOneMove) {
    struct Case {
        int style;
        std::array<float, 3> params;
        int frame;
        float ratio;
    };
    // The ratio multiplies the move's speed. ACCELERATE adds frame / 10 to its start, 0.25 + 5 /
    // 10 = 0.75, and stops at 1. ADDSPEED adds per frame up to its third number: 0.125 + 2 x 0.125
    // = 0.375, then 0.5. CHANGESPEED has no floor at 0: 1 - 8 x 0.25 = -1, a move backwards. Style
    // 9 is unknown and keeps ratio 1.
    const Case cases[] = {
        {0, {}, 7, 1},
        {InstanceMoveEntity::MOVE_STYLE_ACCELERATE, {10, 0.25f, 0}, 0, 0.25f},
        {InstanceMoveEntity::MOVE_STYLE_ACCELERATE, {10, 0.25f, 0}, 5, 0.75f},
        {InstanceMoveEntity::MOVE_STYLE_ACCELERATE, {10, 0.25f, 0}, 20, 1},
        {InstanceMoveEntity::MOVE_STYLE_ADDSPEED, {0.125f, 0.125f, 0.5f}, 2, 0.375f},
        {InstanceMoveEntity::MOVE_STYLE_ADDSPEED, {0.125f, 0.125f, 0.5f}, 10, 0.5f},
        {InstanceMoveEntity::MOVE_STYLE_CHANGESPEED, {1, -0.25f, 0}, 4, 0},
        {InstanceMoveEntity::MOVE_STYLE_CHANGESPEED, {1, -0.25f, 0}, 8, -1},
        {9, {1, 2, 3}, 3, 1},
    };
    for (const Case& c : cases) {
        InstanceMoveEntity move({10000, 0, 0}, 100);
        move.setMoveStyle(c.style, c.params[0], c.params[1], c.params[2], 0);
        move.moveFrame = c.frame;
        EXPECT_FLOAT_EQ(move.getSpeedRadio(), c.ratio) << "style " << c.style << ", frame " << c.frame;
    }
}

TEST(MoveEntityTest, AnAddSpeedMoveTakesTheFramesOfItsPathOfOne) {
    struct Case {
        std::array<float, 3> params;
        int frames;
    };
    // The numbers are start speed, gain per frame and top speed, as shares of the path. In the
    // second row the top is reached after (0.5 - 0.25) / 0.125 = 2 frames; the rest takes half a
    // frame, and 2.5 becomes 3.
    const Case cases[] = {
        {{0.1f, 0.1f, 0.5f}, 4},     // covers more than the path by its top speed: sqrt(0.21) - 0.1, / 0.1
        {{0.25f, 0.125f, 0.5f}, 3},  // 0.75 in 2 frames, then 0.25 at 0.5 a frame
        {{1, 0.5f, 2}, 1},           // below 2 frames counts as 1
        {{0.5f, 0.5f, 0.5f}, 2},     // at the top speed from the start
    };
    for (const Case& c : cases) {
        InstanceMoveEntity move({10000, 0, 0}, 100);
        move.setMoveStyle(InstanceMoveEntity::MOVE_STYLE_ADDSPEED, c.params[0], c.params[1], c.params[2], 0);
        EXPECT_EQ(move.totalFrame, c.frames) << c.params[0] << ", " << c.params[1] << ", " << c.params[2];
    }
}

TEST(MoveEntityTest, APathGivesItsPointsOnceOrBackAndForth) {
    const std::vector<PointExpand> points = {{0, 0, 0}, {10000, 0, 0}, {20000, 0, 0}};
    // Takes the first `count` points and returns the index of the point given by each call, or -1
    // when the path has none left.
    const auto visit = [&](size_t count, Value loop, int calls) {
        InstanceMoveMultyEntity path;
        path.initData(std::vector(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(count)), 100, {},
                      nullptr, std::move(loop), false);
        std::vector<int> visited;
        for (int call = 0; call < calls; ++call) {
            const InstanceMoveEntity* next = path.getNextpos();
            visited.push_back(next ? static_cast<int>(next->target.x / 10000) : -1);
        }
        return visited;
    };
    EXPECT_EQ(visit(2, {}, 3), (std::vector{0, 1, -1}));
    // A looping path starts with point 1, not 0, and gives each end twice as it turns round.
    EXPECT_EQ(visit(3, 1, 8), (std::vector{1, 2, 2, 1, 0, 0, 1, 2}));
}

TEST(MoveEntityTest, SpeedProfilesOfAPath) {
    struct Case {
        int style;
        std::array<float, 4> params;
        int frame;
        float ratio;
    };
    // Most numbers are speeds, divided by the path's 1000: BOW starts at 2000 / 1000 = 2.
    // SLOW_STAY_ACCELERATE slows to 0 over 30 frames, stands for 10 and then gains 100 a frame, so
    // frame 50 has 10 x 100 / 1000 = 1. ACCELERATE gives (100 + 10 x 50) / 1000 = 0.6, but its cap
    // of 3 is already a ratio.
    const Case cases[] = {
        {InstanceMoveMultyEntity::MOVE_MULTY_STYLE_BOW, {2000, 30, 1000, 0}, 0, 2},
        {InstanceMoveMultyEntity::MOVE_MULTY_STYLE_BOW, {2000, 30, 1000, 0}, 15, 1},
        {InstanceMoveMultyEntity::MOVE_MULTY_STYLE_BOW, {2000, 30, 1000, 0}, 40, 1},
        {InstanceMoveMultyEntity::MOVE_MULTY_STYLE_SLOW_STAY_ACCELERATE, {2000, 30, 10, 100}, 15, 1},
        {InstanceMoveMultyEntity::MOVE_MULTY_STYLE_SLOW_STAY_ACCELERATE, {2000, 30, 10, 100}, 35, 0},
        {InstanceMoveMultyEntity::MOVE_MULTY_STYLE_SLOW_STAY_ACCELERATE, {2000, 30, 10, 100}, 50, 1},
        {InstanceMoveMultyEntity::MOVE_MULTY_STYLE_ACCELERATE, {100, 50, 3, 0}, 10, 0.6f},
        {InstanceMoveMultyEntity::MOVE_MULTY_STYLE_ACCELERATE, {100, 50, 3, 0}, 100, 3},
        {0, {5, 5, 5, 5}, 3, 1},
    };
    for (const Case& c : cases) {
        InstanceMoveMultyEntity path;
        path.initData({{0, 0, 0}, {10000, 0, 0}}, 1000, {}, nullptr, {}, false);
        path.setMoveStyle(c.style, c.params[0], c.params[1], c.params[2], c.params[3]);
        path.moveFrame = c.frame;
        EXPECT_NEAR(path.getSpeedRatio(), c.ratio, 1e-5) << "style " << c.style << ", frame " << c.frame;
    }
}

// Rounding differs between the two: 20 + 10 + 42.4 = 72.4 frames becomes 73, while 7.3 becomes 7.
TEST(MoveEntityTest, FramesOfProfiledPaths) {
    const std::vector<PointExpand> path = {{0, 0, 0}, {10000, 0, 0}};
    // 1000 covered while slowing from 100 over 20 frames, 10 standing, then sqrt(9000 x 2 / 10) = 42.4 accelerating.
    EXPECT_EQ(InstanceMoveMultyEntity::getSlowStayAccelerateMoveFrame(path, 100, 20, 10, 10), 73);
    // 4000 covered in 20 frames of speeding up from 100 by 10, then 6000 at 300.
    EXPECT_EQ(InstanceMoveMultyEntity::getAccelerateMoveFrame(path, 100, 10, 20, 300), 40);
    // A short path ends while speeding up: (sqrt(20 x 20 + 800) - 20) / 2 = 7.3.
    EXPECT_EQ(InstanceMoveMultyEntity::getAccelerateMoveFrame({{0, 0, 0}, {1000, 0, 0}}, 100, 10, 20, 300), 7);
}

}  // namespace
}  // namespace cb
