/*
 * Checks how `AnimationManager` plays a chain of steps on a `ClipPlayer`. A step holds a clip's
 * name, whether it loops, and its seconds, where -1 means the clip's own length or, for a loop, no
 * end. The chain is a shared list whose front is the running step; a step that ends is taken off,
 * so the tests follow the progress by the list's size and by whether the manager still has a
 * chain.
 */
#include "engine/StageFixture.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Time.h"
#include "framework/services/LogsManager.h"
#include "support/ConsoleCapture.h"
#include "view/animation/AnimationManager.h"

namespace cb {
namespace {

using Steps = std::vector<AnimationSequence>;

/// A model with an entrance of 1 second and an idle of 2 that loops by itself. A second is 60 frames.
class AnimationSequenceTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        addAsset<ClipSet>("clips", R"({"enter": {"length": 1, "objects": {"": {"angle": [[0, 0], [1, 90]]}}},
                                      "idle": {"length": 2, "wrap": "loop", "objects": {"": {"angle": [[0, 0], [2, 10]]}}}})");
        // Nothing plays on enabling, so what plays later was started by the test.
        clips = make(R"({"components": [{"type": "ClipPlayer", "clips": "clips", "playOnEnable": false}]})")
                    .getComponent<ClipPlayer>();
    }

    // Asked for anew at each use, since a kept reference would dangle once the manager's object is
    // destroyed.
    static AnimationManager& manager() { return AnimationManager::Instance(); }
    static AnimationChain chainOf(Steps steps) { return std::make_shared<Steps>(std::move(steps)); }
    const Steps* chain() const { return manager().sequenceOf(clips); }

    ClipPlayer* clips = nullptr;
};

TEST_F(AnimationSequenceTest, AnEntranceTakesItsClipsLengthAndTheIdleLoopsUntilStopped) {
    manager().PlayAnimationSequence(clips, chainOf({{"enter", false, -1}, {"idle", true, -1}}));
    EXPECT_TRUE(clips->isPlaying("enter"));
    // 59 frames are 0.98 s, just short of the entrance's 1 s; the two after them pass it.
    frames(59);
    EXPECT_TRUE(clips->isPlaying("enter"));
    frames(2);
    EXPECT_TRUE(clips->isPlaying("idle"));
    // Ten seconds, or five rounds of the idle.
    frames(600);
    EXPECT_TRUE(clips->isPlaying("idle"));
    ASSERT_TRUE(chain());
    EXPECT_EQ(chain()->size(), 1u);

    manager().StopSequence(clips);
    EXPECT_FALSE(clips->isPlaying());
    EXPECT_FALSE(chain());
}

TEST_F(AnimationSequenceTest, TimedStepsEndTheChainAndStopTheClips) {
    // The second step names no clip: it waits its time and shows nothing.
    const double start = Time::time;
    // The given 0.5 s overrides the idle's length of 2, so the chain takes 0.5 + 0.5 = 1 s. The
    // tolerance allows one frame of delay for each step.
    manager().PlayAnimationSequence(clips, chainOf({{"idle", false, 0.5f}, {"missing", false, 0.5f}}));
    while (chain() && Time::time - start < 2) frames(1);
    EXPECT_NEAR(Time::time - start, 1, 2.0 / 60);
    EXPECT_FALSE(clips->isPlaying());
}

TEST_F(AnimationSequenceTest, ASecondChainStopsTheFirst) {
    manager().PlayAnimationSequence(clips, chainOf({{"enter", false, -1}, {"idle", true, -1}}));
    manager().PlayAnimationSequence(clips, chainOf({{"idle", false, 3}}));
    // No frame has run since the second call, so the exchange happens within the call itself.
    EXPECT_TRUE(clips->isPlaying("idle"));
    EXPECT_FALSE(clips->isPlaying("enter"));
    ASSERT_TRUE(chain());
    EXPECT_EQ(chain()->size(), 1u);
}

TEST_F(AnimationSequenceTest, TheCallersListIsTheChainAndLosesEachStepAsItEnds) {
    const AnimationChain steps = chainOf({{"enter", false, -1}, {"idle", false, 0.5f}});
    const double start = Time::time;
    manager().PlayAnimationSequence(clips, steps);
    EXPECT_EQ(chain(), steps.get());
    // The end is a point in game time, written into the caller's own step: the start plus the
    // clip's 1 s.
    EXPECT_NEAR(steps->front().endTime, start + 1, 1e-3);
    frames(61);
    ASSERT_EQ(steps->size(), 1u);
    EXPECT_EQ(steps->front().name, "idle");
    // 31 frames are 0.52 s, just past the second step's 0.5 s.
    frames(31);
    EXPECT_TRUE(steps->empty());
    EXPECT_FALSE(chain());

    // A list that its owner empties ends its chain on the next frame.
    const AnimationChain emptied = chainOf({{"idle", true, -1}});
    manager().PlayAnimationSequence(clips, emptied);
    emptied->clear();
    frames(1);
    EXPECT_FALSE(chain());
    EXPECT_FALSE(clips->isPlaying());
}

TEST_F(AnimationSequenceTest, AFirstChainLeavesAClipPlayedOutsideChainsUntilItPlaysOne) {
    clips->play("idle");
    manager().PlayAnimationSequence(clips, chainOf({{"missing", false, 0.5f}, {"enter", false, -1}}));
    EXPECT_TRUE(clips->isPlaying("idle"));
    // The idle is stopped by the first clip that the chain really plays, here after the half
    // second of the step without one.
    frames(31);
    EXPECT_TRUE(clips->isPlaying("enter"));
}

TEST_F(AnimationSequenceTest, AnEmptyChainChangesNothingAndAGoneComponentsChainIsDropped) {
    manager().PlayAnimationSequence(clips, chainOf({{"idle", true, -1}}));
    ConsoleCapture console;
    manager().PlayAnimationSequence(clips, chainOf({}));
    manager().PlayAnimationSequence(clips, nullptr);
    // One line for the empty list and one for the null; the running chain survives both.
    EXPECT_EQ(console.count("动画序列为空"), 2);
    EXPECT_TRUE(chain());

    ClipPlayer* gone = clips;
    clips->object().destroy();
    frames(2);
    EXPECT_FALSE(manager().sequenceOf(gone));
}

TEST_F(AnimationSequenceTest, TheManagerIsMadeAnewWhenItsObjectIsGone) {
    AnimationManager* first = &manager();
    EXPECT_EQ(first->object().name(), "AnimationManager");
    first->object().destroy();
    frames(1);
    EXPECT_NE(&manager(), nullptr);
    // The new manager may get the old one's address, so the test asks whether it is live, not
    // whether it differs from `first`.
    EXPECT_TRUE(manager().isLive());
}

}  // namespace
}  // namespace cb
