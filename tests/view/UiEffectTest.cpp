#include "engine/StageFixture.h"
#include "engine/animation/ClipPlayer.h"
#include "view/ui/UIEffectExpand.h"

namespace cb {
namespace {

/// An effect whose clip holds its spark at the origin, and a target 10 units to the right.
class UiEffectTest : public StageFixture {
protected:
    UIEffectExpand& effect(std::string_view clips) {
        addAsset<ClipSet>("clips", clips);
        SceneObject& root = make(R"({"name": "effect", "components": [{"type": "ClipPlayer", "clips": "clips"}],
                                     "children": [{"name": "spark"}]})");
        spark = root.findChild("spark");
        target = &make(R"({"name": "target", "position": [10, 0, 0]})");
        return root.addComponent<UIEffectExpand>();
    }

    SceneObject* spark = nullptr;
    SceneObject* target = nullptr;
};

TEST_F(UiEffectTest, ASparkFliesFromWhereTheClipPutsItToTheTargetOverTheClip) {
    UIEffectExpand& fly = effect(R"({"fly": {"objects": {"spark": {"position": [[0, [0, 0, 0]], [1, [0, 0, 0]]]}}}})");
    frames(1);
    fly.SetTarget(*target);
    // The next late pass starts the clip from 0; half its length later the spark is half way.
    frames(1);
    EXPECT_NEAR(spark->position().x, 0, 1e-4f);
    frames(30);
    EXPECT_NEAR(spark->position().x, 5, 1e-3f);
    frames(40);
    EXPECT_NEAR(spark->position().x, 10, 1e-3f);
}

TEST_F(UiEffectTest, AClipOfNoLengthHasPlayedToItsEnd) {
    UIEffectExpand& fly = effect(R"({"still": {"objects": {}}})");
    fly.SetTarget(*target);
    frames(2);
    EXPECT_EQ(spark->position(), Vec3(10, 0, 0));
}

TEST_F(UiEffectTest, AnEffectStoppedFirstWaitsForPlay) {
    UIEffectExpand& fly = effect(R"({"fly": {"objects": {"spark": {"position": [[0, [0, 0, 0]], [1, [0, 0, 0]]]}}}})");
    fly.Stop();
    frames(2);
    EXPECT_FALSE(fly.animation->isPlaying());
    fly.Play();
    EXPECT_TRUE(fly.animation->isPlaying());
}

}  // namespace
}  // namespace cb
