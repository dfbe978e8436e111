/*
 * Steps small scenes by a counted number of frames and compares positions, particle counts and
 * drawn colours with values worked out by hand. A frame lasts 1/60 second, so 30 frames move a
 * clip on by half a second. 100 pixels make one world unit, and the pixel (100, 100) shows the
 * world's origin. The skeleton and clip tests pose a model that their fixture builds, while the
 * effect tests make their own objects.
 */
#include "engine/StageFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonMaterialOverrides.h"
#include "engine/animation/TrailRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/SkeletonGraphic.h"
#include "support/AllocationCounter.h"

namespace cb {
namespace {

using testing::ElementsAre;

constexpr float tolerance = 1e-3f;

// The crane's only child follows the hook bone, so the tests read the pose through the scene, as
// an object mounted on the skeleton would get it.
class SkeletonTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // A position key adds to the bone's own place: "reach" takes the hook from 50 to 150
        // pixels. "swing" names no duration and lasts until its last key, at 1 second.
        addAsset<SkeletonData>("crane", R"({
            "bones": [{"name": "base"}, {"name": "hook", "parent": "base", "position": [50, 0]}],
            "slots": [{"name": "base", "bone": "base", "image": "white"},
                      {"name": "hook", "bone": "hook", "image": "red"},
                      {"name": "glow", "bone": "hook", "image": "blue", "position": [10, 0], "blend": "additive"}],
            "skins": {"cold": {"base": "blue"}},
            "animations": {
                "swing": {"bones": {"base": {"rotation": [[0, 0], [1, 180]]}}},
                "reach": {"duration": 2, "bones": {"hook": {"position": [[0, [100, 0]]]}}},
                "blink": {"slots": {"hook": {"image": [[0, "red"], [0.25, null]]}, "base": {"alpha": [[0, 1], [1, 0]]}}}
            }})");
        crane = make(R"({"components": [{"type": "SkeletonAnimation", "skeleton": "crane"}],
                         "children": [{"components": [{"type": "BoneFollower", "bone": "hook"}]}]})")
                    .getComponent<SkeletonAnimation>();
        state = crane->state();
    }

    void expectHookAt(float x, float y) {
        EXPECT_NEAR(crane->object().childAt(0)->position().x, x, tolerance);
        EXPECT_NEAR(crane->object().childAt(0)->position().y, y, tolerance);
    }

    SkeletonAnimation* crane = nullptr;
    Skeleton* state = nullptr;
};

TEST_F(SkeletonTest, MountPointFollowsTrackTimeSpeedAndLooping) {
    EXPECT_EQ(state->data().findAnimation("swing")->duration, 1);
    EXPECT_EQ(state->data().findAnimation("reach")->duration, 2);
    expectHookAt(0.5f, 0);

    state->play(0, "swing", false);
    frames(30);
    expectHookAt(0, 0.5f);
    // The track is now at 1.5 seconds, past the end of "swing". Without looping it holds the last
    // key, 180 degrees.
    frames(60);
    expectHookAt(-0.5f, 0);

    state->play(0, "swing", true);
    // From 0.5, 30 frames at double speed lead to 1.5, which wraps to 0.5 and so to 90 degrees. A
    // track that did not loop would show 180.
    state->playing(0)->time = 0.5f;
    state->timeScale = 2;
    frames(30);
    // A name that is not found must leave the running track alone, and a time scale of 0 must hold
    // its pose, so the hook is checked only after both.
    EXPECT_FALSE(state->play(0, "unknown", false));
    state->timeScale = 0;
    frames(10);
    expectHookAt(0, 0.5f);
}

TEST_F(SkeletonTest, MixesFromTheLastAnimationAndLayersTracks) {
    state->data().defaultMix = 1;
    state->play(0, "blink", false);
    // "blink" leaves the hook at 0.5 and "reach" puts it at 1.5. After 15 of the mix's 60 frames
    // it is a quarter of the way: 0.5 + 0.25 * 1 = 0.75.
    state->play(0, "reach", false);
    frames(15);
    expectHookAt(0.75f, 0);
    frames(60);
    // Track 1 had nothing to mix from, so "swing" acts at full strength despite the default mix.
    // Its 90 degrees turn the 1.5 units reached on track 0 upright.
    state->play(1, "swing", false);
    frames(30);
    expectHookAt(0, 1.5f);
}

TEST_F(SkeletonTest, DrawsSlotsWithTheirBlendSkinAndKeys) {
    // The images are 20 pixels wide: the hook covers 140 to 160 and the glow 150 to 170. So 145 is
    // red alone, 155 is red plus the additive blue, and 125 lies in the gap.
    EXPECT_THAT(colorsAt({{100, 100}, {145, 100}, {155, 100}, {125, 100}}),
                ElementsAre("#fff", "#f00", "#f0f", "#000"));
    state->setSkin("cold");
    // At 0.5 seconds the base, blue in this skin, has alpha 0.5, and the hook lost its image at
    // 0.25.
    state->play(0, "blink", false);
    frames(30);
    EXPECT_THAT(colorsAt({{100, 100}, {145, 100}}), ElementsAre("#008", "#000"));
    // From the base's left edge at -0.1 to the glow's right edge at 0.7.
    EXPECT_NEAR(crane->bounds().size().x, 0.8f, tolerance);
}

TEST_F(SkeletonTest, MaterialOverridesRecolourOneSkeletonInTheWorldOrTheUi) {
    const auto own = state->data().materials(SlotBlend::Normal)[0];
    // The material comes from the data that every crane shares, so a clone takes the new colour
    // and the portrait can stay white.
    const auto green = own->clone();
    green->setColor({0, 1, 0});
    auto& overrides = crane->object().addComponent<SkeletonMaterialOverrides>();
    overrides.entries.push_back({true, own, green});
    overrides.apply();
    auto* portrait = make(R"({"components": [{"type": "Canvas"}], "children": [{"position": [0, 50],
                              "components": [{"type": "SkeletonGraphic", "skeleton": "crane"}]}]})")
                         .getComponentInChildren<SkeletonGraphic>();
    EXPECT_THAT(colorsAt({{100, 100}, {100, 150}, {145, 150}}), ElementsAre("#0f0", "#fff", "#f00"));

    overrides.setEnabled(false);
    // In the UI an override is found by the texture it replaces, not by the material. Disabling
    // the other component has to bring the world's crane back to white.
    portrait->materialOverrides[own->mainTexture()] = green;
    EXPECT_THAT(colorsAt({{100, 100}, {100, 150}}), ElementsAre("#fff", "#0f0"));
}

TEST_F(SkeletonTest, ACrowdAnimatesWithoutAllocating) {
    for (int i = 0; i < 100; ++i)
        Scene::instantiate(crane->object()).getComponent<SkeletonAnimation>()->state()->play(0, "swing", true);
    // Let the new skeletons run first, so that what is allocated once at their start is not
    // counted.
    frames(2);
    const AllocationCounter allocations;
    frames(10);
    EXPECT_EQ(allocations.count(), 0);
}

TEST_F(SkeletonTest, FaultyFilesAreRefused) {
    // Among the faults are a bone that is its own parent, keys for a bone the skeleton lacks, and
    // keys that are not pairs of time and value.
    for (const char* json :
         {R"({"bones": [{"name": "a", "parent": "a"}]})", R"({"slots": [{"image": "lost"}]})",
          R"({"animations": {"a": {"bones": {"lost": {}}}}})",
          R"({"bones": [{"name": "b"}], "animations": {"a": {"bones": {"b": {"scale": [1, 2]}}}}})"}) {
        EXPECT_THROW(addAsset<SkeletonData>("faulty", json), TemplateError) << json;
    }
    // An unknown property is refused even without keys, and so is an unknown easing name.
    for (const char* json :
         {R"({"a": {"objects": {"": {"speed": []}}}})", R"({"a": {"objects": {"": {"scale": [[0, 1, "wobbly"]]}}}})"}) {
        EXPECT_THROW(addAsset<ClipSet>("faulty", json), TemplateError) << json;
    }
}

class ClipTest : public StageFixture {
protected:
    // `component` is a piece of JSON that completes the component's object, starting with its
    // type. The arm rests at x = -2, outside the 0 to 6 of "slide", which tells a return to rest
    // from any keyed position. The clip also names an object "lost" that the model lacks, and must
    // play all the same.
    template <class T>
    T& makeModel(const std::string& component) {
        addAsset<ClipSet>("clips", R"({
            "slide": {"objects": {"arm": {"position": [[0, [0, 0]], [1, [6, 0]]]}, "lost": {"alpha": [[0, 1]]}}},
            "flash": {"length": 1, "wrap": "loop", "objects": {"arm": {
                "color": [[0, "#ff0000"]], "sprite": [[0, "red"], [0.5, "blue"]], "active": [[0, true], [0.75, false]]}}}
        })");
        SceneObject& model = make(R"({"components": [{"clips": "clips", )" + component + R"(}], "children": [
            {"name": "arm", "position": [-2, 0], "components": [{"type": "SpriteRenderer", "sprite": "white"}]}]})");
        arm = model.childAt(0);
        return *model.getComponent<T>();
    }

    float xAfter(int frameCount) {
        frames(frameCount);
        return arm->localPosition().x;
    }

    SceneObject* arm = nullptr;
};

TEST_F(ClipTest, WrapModes) {
    auto& player = makeModel<ClipPlayer>(R"("type": "ClipPlayer")");
    // 75 frames are 1.25 seconds of a one-second clip. Loop is back at 0.25, x = 1.5; PingPong is
    // on its way back at 0.75, x = 4.5. Once and Hold both end at 6 and differ only in whether
    // they still count as playing.
    const std::tuple<WrapMode, float, bool> cases[] = {{WrapMode::Once, 6, false},
                                                       {WrapMode::Loop, 1.5f, true},
                                                       {WrapMode::PingPong, 4.5f, true},
                                                       {WrapMode::Hold, 6, true}};
    for (const auto& [mode, x, goesOn] : cases) {
        player.stop();
        player.state("slide")->wrapMode = mode;
        player.play("slide");
        EXPECT_NEAR(xAfter(75), x, tolerance);
        EXPECT_EQ(player.isPlaying(), goesOn);
    }
}

TEST_F(ClipTest, CrossFadeBlendsAndWhatAClipLeavesAloneReturnsToRest) {
    auto& player = makeModel<ClipPlayer>(R"("type": "ClipPlayer", "defaultClip": "flash")");
    const auto& renderer = *arm->getComponent<SpriteRenderer>();
    frames(35);
    EXPECT_EQ(renderer.sprite, assets["blue"]);
    frames(15);
    EXPECT_FALSE(arm->activeSelf());

    // "flash" has no position keys, so it counts as the rest position, -2, while "slide" is at 3;
    // half way through the fade the mean is 0.5. Green rises likewise from the 0 of red to the 1
    // of the resting white.
    player.crossFade("slide", 1);
    EXPECT_NEAR(xAfter(30), (-2 + 3) / 2.0f, tolerance);
    EXPECT_NEAR(renderer.color.g, 0.5f, tolerance);
    // The fade is over after 60 frames. Colour, sprite and active state, which "slide" does not
    // key, must be back at rest.
    EXPECT_NEAR(xAfter(40), 6, tolerance);
    EXPECT_EQ(renderer.color, Color());
    EXPECT_EQ(renderer.sprite, assets["white"]);
    EXPECT_TRUE(arm->activeSelf());

    player.play("slide");
    player.state("slide")->speed = 2;
    EXPECT_NEAR(xAfter(15), 3, tolerance);
}

TEST_F(ClipTest, AnimatorMovesOnByItselfAndFreezesWhileDisabled) {
    auto& animator = makeModel<Animator>(R"("type": "Animator", "transitions": [{"from": "slide", "to": "flash"}])");
    frames(30);
    // The animator is already half way through "slide", and playing it again must not restart it.
    // Only then do the 35 frames after the pause pass its end at 1 second and reach "flash", where
    // the arm is back at rest.
    animator.play("slide");
    animator.setEnabled(false);
    EXPECT_NEAR(xAfter(60), 3, tolerance);
    animator.setEnabled(true);
    EXPECT_EQ(xAfter(35), -2);
    EXPECT_EQ(animator.currentState(), "flash");
}

using EffectTest = StageFixture;

TEST_F(EffectTest, ParticlesKeepTheirRateBurstsAndLifetime) {
    auto& sparks = *make(R"({"components": [{"type": "ParticleSystem", "duration": 1, "loop": false, "rate": 10,
                             "lifetime": 2, "bursts": [{"time": 0, "count": 5}], "simulationSpeed": 2}]})")
                        .getComponent<ParticleSystem>();
    // At double speed 17 frames are 0.57 seconds: five particles from the rate and five from the
    // burst.
    frames(17);
    EXPECT_EQ(sparks.particleCount(), 10);
    // Emission ends at 1 second and the last particle dies by 3; the system is now at 3.2.
    frames(80);
    EXPECT_FALSE(sparks.isPlaying());

    sparks.loop = true;
    sparks.rate = 0;
    sparks.maxParticles = 8;
    sparks.play();
    // 1.33 seconds hold two bursts, at 0 and at 1, and nobody has died yet. The limit cuts their
    // ten to eight.
    frames(40);
    EXPECT_EQ(sparks.particleCount(), 8);
    // Deactivating drops the living particles, so only the new start's burst remains.
    sparks.object().setActive(false);
    sparks.object().setActive(true);
    frames(1);
    EXPECT_EQ(sparks.particleCount(), 5);
}

TEST_F(EffectTest, ParticlesFlyFadeAndMayStayBehind) {
    SceneObject& emitter = make(R"({"components": [{"type": "ParticleSystem", "sprite": "red", "worldSpace": true,
        "bursts": [{"count": 1}], "direction": 90, "speed": 1, "alphaOverLife": [[0, 1], [1, 0]]}]})");
    frames(1);
    // The particle was born at the origin and must rise from there to (100, 150) at half its
    // alpha, instead of following the emitter to x = 150.
    emitter.setPosition({0.5f, 0, 0});
    frames(30);
    EXPECT_THAT(colorsAt({{100, 150}, {150, 150}, {100, 100}}), ElementsAre("#800", "#000", "#000"));
}

TEST_F(EffectTest, TrailTapersAlongTheWayUntilItExpiresOrIsCleared) {
    SceneObject& bullet =
        make(R"({"components": [{"type": "TrailRenderer", "time": 1, "width": 0.4, "color": "#00ff00"}]})");
    const auto fly = [&] {
        // 61 steps of 3 pixels, one a frame, so the trail's start is about to expire. Half the
        // width is 20 pixels at the head and shrinks to about 6 at pixel 60, which is why 15
        // pixels off the axis only the front is green.
        for (int x = -90; x <= 90; x += 3) {
            bullet.setPosition({x / pixelsPerUnit, 0, 0});
            frames(1);
        }
    };
    fly();
    EXPECT_THAT(colorsAt({{180, 115}, {60, 115}, {60, 100}}), ElementsAre("#0f0", "#000", "#0f0"));
    bullet.getComponent<TrailRenderer>()->clear();
    EXPECT_THAT(colorsAt({{180, 100}}), ElementsAre("#000"));
    // Lay a fresh trail, so that its absence after 61 frames is due to its age and not to the call
    // of clear.
    fly();
    frames(61);
    EXPECT_THAT(colorsAt({{180, 100}}), ElementsAre("#000"));
}

}  // namespace
}  // namespace cb
