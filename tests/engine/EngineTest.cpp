#include <cstdlib>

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

TEST(Engine, AWindowNeverRunsFasterThanTheTargetRate) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine::start({.headless = false, .width = 32, .height = 32});
    const double start = Clock::nowMs();
    Engine::run(14);
    EXPECT_GE(Clock::nowMs() - start, 200);
    Engine::shutdown();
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
