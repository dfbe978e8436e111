#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace cb {
namespace {

/// With no finger or button of a test that ran before in this process still down.
class InputTest : public testing::Test {
protected:
    void SetUp() override { Input::reset(); }
};

TEST(Engine, HeadlessFramesAreASixtiethOfASecondUntilItQuits) {
    Engine::start();
    // The frame time runs on from any engine that ran before in this process.
    const double start = Clock::nowMs(), startTime = Time::time;
    const int startFrame = Time::frameCount;
    Engine::run(120);
    EXPECT_NEAR(Clock::nowMs() - start, 2000, 0.01);
    EXPECT_NEAR(Time::time - startTime, 2, 1e-5);

    Engine::frameEnded.add(&Engine::quit);
    Engine::run();
    Engine::frameEnded.remove(&Engine::quit);
    EXPECT_EQ(Time::frameCount - startFrame, 121);
    EXPECT_THROW(Engine::screenshot("/dev/null/picture.png"), EngineError);
    Engine::shutdown();
    EXPECT_THROW(Engine::start({.dataFolder = "/no/such/folder"}), EngineError);
}

/// Milliseconds of the system's own clocks, read apart from ours.
double systemDateMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double steadyMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// On the system's clock, as a window is; another test of this process may have made the clock virtual.
class RealClock : public testing::Test {
protected:
    void SetUp() override { Clock::useRealTime(); }
    void TearDown() override { Clock::useRealTime(); }
};

/// Ours lies between two readings of the system's date: a pause between the readings widens the span, and cannot fail
/// it.
void expectTheSystemsDate() {
    const double before = systemDateMs(), ours = Clock::nowMs(), after = systemDateMs();
    EXPECT_GE(ours, before - 5);
    EXPECT_LE(ours, after + 5);
}

TEST_F(RealClock, GivesTheDateInMillisecondsAndKeepsPaceWithTheSystemsClocks) {
    ASSERT_FALSE(Clock::isVirtual());
    expectTheSystemsDate();

    // Each reading of ours lies between two of the steady clock, so a busy machine that pauses the thread anywhere
    // only widens the span that ours must fall in. A millisecond of ours is a millisecond of the steady clock.
    const double steadyBeforeStart = steadyMs(), start = Clock::nowMs(), steadyAfterStart = steadyMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const double steadyBeforeEnd = steadyMs(), end = Clock::nowMs(), steadyAfterEnd = steadyMs();
    constexpr double rounding = 0.01;  // of a date in milliseconds held in a double
    EXPECT_GE(end - start, steadyBeforeEnd - steadyAfterStart - rounding);
    EXPECT_LE(end - start, steadyAfterEnd - steadyBeforeStart + rounding);
    EXPECT_GE(end - start, 100);
    expectTheSystemsDate();
}

TEST_F(RealClock, AWindowNeverRunsFasterThanTheTargetRateAndItsFrameTimesAreRealSeconds) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const double steadyBeforeStart = steadyMs();
    Engine::start({.headless = false, .width = 32, .height = 32});
    ASSERT_FALSE(Clock::isVirtual());
    const double steadyStart = steadyMs(), startTime = Time::time;
    constexpr int frameCount = 30;
    constexpr double frameMs = 1000.0 / 60;
    constexpr double longestFrameMs = 250;  // the most that one frame counts, however long it stalled
    Engine::run(frameCount);
    const double steadyEnd = steadyMs(), gameMs = (Time::time - startTime) * 1000;
    Engine::shutdown();

    // The first frame is due at once; the others keep to a grid of sixtieths. A loaded machine may only be slower.
    EXPECT_GE(steadyEnd - steadyStart, (frameCount - 1) * frameMs - 1);
    // The game's time is the wall's: a frame's time is what passed since the last one began, the first one's since
    // the start. So it cannot pass the wall's time from before the start; and it falls short of the grid's time only
    // where a stall counted for no more than its longest frame.
    constexpr double rounding = 0.1;  // of frame times summed in single precision
    EXPECT_LE(gameMs, steadyEnd - steadyBeforeStart + rounding);
    EXPECT_GE(gameMs, std::min((frameCount - 1) * frameMs, longestFrameMs) - rounding);
}

TEST_F(InputTest, ATapWithinOneFrameIsStillSeenToBeginAndEnd) {
    Input::queueMouseButton(MouseButton::Left, true, {10, 10});
    Input::queueMouseMove({12, 10});
    Input::queueMouseButton(MouseButton::Left, false, {15, 10});
    Input::queueTouch(TouchPhase::Began, {70, 70});

    Input::beginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), Vec2(10, 10));
    EXPECT_TRUE(Input::wasPressed(MouseButton::Left));

    Input::beginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(Input::touches()[0].deltaPosition, Vec2(5, 0));
    EXPECT_TRUE(Input::wasReleased(MouseButton::Left));

    Input::beginFrame();
    EXPECT_TRUE(Input::wasPressed(MouseButton::Left));
    Input::beginFrame();
    EXPECT_EQ(Input::findTouch(0)->phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::wasPressed(MouseButton::Left));
}

TEST_F(InputTest, FingersAreIndependentAndAHoveringMouseIsNoTouch) {
    Input::queueMouseMove({5, 5});
    Input::queueTouch(TouchPhase::Began, {1, 1}, 2);
    Input::queueTouch(TouchPhase::Began, {2, 2}, 1);
    Input::queueTouch(TouchPhase::Ended, {3, 3}, 7);
    Input::beginFrame();
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::mousePosition(), Vec2(5, 5));
    EXPECT_FALSE(Input::isHeld(MouseButton::Left));

    Input::queueTouch(TouchPhase::Canceled, {1, 1}, 2);
    Input::queueTouch(TouchPhase::Moved, {4, 2}, 1);
    Input::beginFrame();
    EXPECT_EQ(Input::findTouch(1)->phase, TouchPhase::Moved);
    Input::beginFrame();
    EXPECT_FALSE(Input::findTouch(2));
    EXPECT_EQ(Input::findTouch(1)->position, Vec2(4, 2));
}

}  // namespace
}  // namespace cb
