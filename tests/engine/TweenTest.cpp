/*
 * Drives tweens by chosen time steps and compares the results with values worked out beforehand.
 * Helpers slide one box along x at an even pace, log hooks as words, and step time before reading
 * x back, so a case reads as a list of moments and positions. The logging hooks point into the
 * fixture, so the teardown clears the tweens, and does so before the scene. Easing curves and
 * paths are tested without a scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

namespace cb {
namespace {

using testing::ElementsAre;
using Property = Tweens::Property;

constexpr float tolerance = 1e-3f;

class TweenTest : public testing::Test {
protected:
    void TearDown() override {
        Tweens::clear();
        Scene::clear();
    }

    TweenPtr slideTo(float x, float seconds) {
        return linear(Tweens::axis(box, Property::LocalPosition, 0, x, seconds));
    }

    static TweenPtr linear(TweenPtr tween) {
        tween->setEase(Ease::Linear);
        return tween;
    }

    Delegate<void()> note(const char* text) {
        return [this, text] { notes.emplace_back(text); };
    }

    float xAfter(float seconds) {
        Tweens::update(seconds);
        return box.localPosition().x;
    }

    SceneObject& box = Scene::create("box");
    std::vector<std::string> notes;
};

TEST(EaseTest, EveryEaseRunsFromZeroToOneWithoutAJump) {
    for (int number = 0; number <= int(Ease::InOutFlash) + 1; ++number) {
        const auto ease = static_cast<Ease>(number);
        EXPECT_EQ(eased(ease, 0), 0) << number;
        EXPECT_EQ(eased(ease, 1), 1) << number;
        for (int i = 0; i < 1000; ++i)
            ASSERT_NEAR(eased(ease, i / 1000.f), eased(ease, (i + 1) / 1000.f), 0.05) << number;
    }
}

TEST(EaseTest, NumbersChooseTheirCurves) {
    // The table ties the enum's numbers to their curves, so reordering the enum fails here. A
    // quarter of the way, number 8 is at 0.25 cubed, 0.0156, and number 6 at 1 - 0.75 squared,
    // 0.4375.
    const std::pair<int, float> quarterWay[] = {
        {0, 0.4375f},  {1, 0.25f},    {2, 0.0761f},   {6, 0.4375f},  {7, 0.125f},    {8, 0.0156f},  {12, 0.6836f},
        {16, 0.0156f}, {18, 0.8232f}, {20, 0.03175f}, {24, 0.9116f}, {26, -0.0641f}, {30, 0.4727f},
    };
    for (const auto& [number, value] : quarterWay) EXPECT_NEAR(eased(Ease(number), 0.25f), value, tolerance) << number;
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndCallsItsHooksInOrder) {
    const TweenPtr tween = slideTo(10, 1);
    tween->setDelay(0.5f);
    tween->onStart = note("start");
    tween->onUpdate = note("update");
    tween->onComplete = note("complete");
    tween->onKill = note("kill");

    Tweens::update(0.25f);
    // Moved during the delay, the box starts from 2, not 0: half a second past the delay it is at
    // 2 + 8 / 2 = 6. The hooks stay silent until the delay is over.
    box.setLocalPosition({2, 7, 0});
    EXPECT_EQ(xAfter(0.75f), 6);
    EXPECT_EQ(xAfter(9), 10);
    EXPECT_EQ(box.localPosition().y, 7);
    EXPECT_THAT(notes, ElementsAre("start", "update", "update", "complete", "kill"));
    EXPECT_EQ(Tweens::count(), 0);
}

TEST_F(TweenTest, LoopKinds) {
    const std::tuple<LoopType, float, float> cases[] = {
        {LoopType::Restart, 1, 4}, {LoopType::Yoyo, 3, 0}, {LoopType::Incremental, 5, 8}};
    for (const auto& [type, inSecondCycle, atEnd] : cases) {
        // The start is read from the box, so it goes back to 0 for each kind. A quarter into the
        // second cycle, Restart is at 1, Yoyo is coming back at 3, and Incremental has 4 + 1 = 5.
        box.setLocalPosition({});
        slideTo(4, 1)->setLoops(2, type);
        EXPECT_EQ(xAfter(1.25f), inSecondCycle);
        EXPECT_EQ(xAfter(5), atEnd);
    }
}

TEST_F(TweenTest, PausesReversesAndRestarts) {
    const TweenPtr tween = slideTo(4, 1);
    tween->setAutoKill(false);
    Tweens::update(0.5f);
    tween->pause();
    EXPECT_EQ(xAfter(1), 2);
    tween->playBackwards();
    EXPECT_EQ(xAfter(0.25f), 1);
    tween->playForward();
    EXPECT_EQ(xAfter(1), 4);
    EXPECT_TRUE(tween->isComplete());
    tween->restart();
    EXPECT_EQ(xAfter(0.25f), 1);
}

TEST_F(TweenTest, KillingCompletesOnlyWhenAsked) {
    slideTo(4, 1)->onComplete = note("first");
    Tweens::killAllOf(box, false);
    slideTo(8, 1)->onComplete = note("second");
    Tweens::killAllOf(box, true);
    EXPECT_EQ(xAfter(1), 8);
    EXPECT_THAT(notes, ElementsAre("second"));
}

TEST_F(TweenTest, SurvivesTheLossOfItsTargetAndHooksThatEndIt) {
    SceneObject& doomed = Scene::create("doomed");
    const auto sequence = Tweens::sequence();
    sequence->append(Tweens::vector(doomed, Property::Scale, {}, 1));
    Tweens::vector(doomed, Property::Position, {1, 1, 1}, 1)->onComplete = note("lost");
    const TweenPtr tween = slideTo(4, 1);
    tween->onUpdate = [tween] { tween->kill(); };
    doomed.destroy();
    // Destruction takes effect here; the tweens on the object, one of them inside a sequence, then
    // have to go without calling onComplete.
    Scene::endFrame();

    EXPECT_EQ(xAfter(0.5f), 2);
    EXPECT_EQ(xAfter(1), 2);
    EXPECT_EQ(Tweens::count(), 0);
    EXPECT_TRUE(notes.empty());
}

TEST_F(TweenTest, SequenceOrdersItsMembersAndLoopsThemAll) {
    const auto sequence = Tweens::sequence();
    sequence->append(slideTo(10, 1));
    sequence->join(linear(Tweens::axis(box, Property::LocalPosition, 1, 2, 1)));
    const TweenPtr first = slideTo(2, 1);
    first->onComplete = note("first");
    sequence->prepend(first);
    sequence->setLoops(2);

    // The prepended slide takes the first second, 0 to 2, and the appended one goes on from 2 to
    // 10, so 1.5 seconds give 6. A second later the next loop is halfway through the first slide,
    // with y put back to 0.
    EXPECT_EQ(xAfter(1.5f), 6);
    EXPECT_EQ(box.localPosition().y, 1);
    EXPECT_EQ(xAfter(1), 1);
    EXPECT_EQ(box.localPosition().y, 0);
    EXPECT_EQ(xAfter(9), 10);
    EXPECT_THAT(notes, ElementsAre("first", "first"));
}

TEST_F(TweenTest, RotationModes) {
    // From 20 to 350 the short way is -30, and half of it ends at 5; FullTurns goes by 330 to
    // reach 185; the other two add 350, half of which makes 195.
    const std::pair<RotateMode, float> halfWay[] = {{RotateMode::Shortest, 5},
                                                    {RotateMode::FullTurns, 185},
                                                    {RotateMode::AddAboutWorldAxes, 195},
                                                    {RotateMode::AddAboutLocalAxes, 195}};
    for (const auto& [mode, angle] : halfWay) {
        box.setLocalEulerAngles({0, 0, 20});
        linear(Tweens::rotate(box, Property::LocalRotation, {0, 0, 350}, 2, mode));
        Tweens::update(1);
        EXPECT_NEAR(box.localEulerAngles().z, angle, 0.01);
        Tweens::clear();
    }
}

TEST(TweenPathTest, IsTravelledAtAnEvenSpeedThroughItsPoints) {
    const auto isAt = [](const TweenPath& path, float share, Vec3 point) {
        return glm::distance(path.at(share), point) < 0.02f;
    };
    EXPECT_TRUE(isAt({{}, std::vector<Vec3>{{1, 0, 0}, {1, 3, 0}}, PathType::Linear, 10}, 0.5f, {1, 1, 0}));

    const TweenPath arch({}, std::vector<Vec3>{{1, 1, 0}, {2, 0, 0}}, PathType::CatmullRom, 10);
    EXPECT_TRUE(isAt(arch, 0.5f, {1, 1, 0}));
    EXPECT_GT(arch.at(0.4f).y, arch.at(0.4f).x);

    // A Bezier segment lists its end first and then its two controls, so the middle is (3 * (0, 4)
    // + 3 * (4, 4) + (4, 0)) / 8 = (2, 3).
    const TweenPath bow({}, std::vector<Vec3>{{4, 0, 0}, {0, 4, 0}, {4, 4, 0}}, PathType::CubicBezier, 10);
    EXPECT_TRUE(isAt(bow, 0.5f, {2, 3, 0}));
    EXPECT_TRUE(isAt({{5, 5, 5}, {}, PathType::CatmullRom, 10}, 0.5f, {5, 5, 5}));
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndComesToRest) {
    box.setLocalPosition({5, 5, 5});
    Tweens::shake(box, Property::LocalPosition, {.strength = {2, 1, 0}}, 1);
    Vec3 reach;
    for (int i = 0; i < 60; ++i) {
        Tweens::update(1 / 60.f);
        reach = glm::max(reach, glm::abs(box.localPosition() - 5.0f));
    }
    // Rules out a shake that hardly moves, which the bounds alone would accept.
    EXPECT_GT(glm::length(reach), 0.5f);
    EXPECT_TRUE(reach.x <= 2 && reach.y <= 1 && reach.z == 0);
    EXPECT_EQ(box.localPosition(), Vec3(5));
}

TEST_F(TweenTest, TypesWholeCharactersAndKeepsTagsClosed) {
    std::string text;
    // Half of the 4 visible characters is 2. Tags do not count, and the one still open gets its
    // closing tag at once.
    linear(Tweens::text([&] { return text; }, [&](std::string typed) { text = typed; }, "胜<b>利ab</b>", 1));
    Tweens::update(0.5f);
    EXPECT_EQ(text, "胜<b>利</b>");
}

}  // namespace
}  // namespace cb
