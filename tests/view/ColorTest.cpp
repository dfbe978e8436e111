/*
 * Tints scene objects through ShaderTools and checks the result in the drawn pixel, in the
 * multiplier of a renderer's material or in a text's colour. A tint comes as 8 values, a
 * multiplier and an offset, or as 20, a colour matrix, and stays until it is reset or replaced.
 * Tweens drive the same tints over a number of frames, so the tests start one, step the engine
 * with frames() and read the red after each step. The later tests turn to material tweens and
 * cycles timed in seconds, where 60 frames make one second, and to what a game restart leaves
 * behind.
 */
#include <fmt/format.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/services/PoolTools.h"
#include "framework/services/TimerManager.h"
#include "support/AllocationCounter.h"
#include "view/ViewFixture.h"
#include "view/color/ShaderParamsValueTweenData.h"
#include "view/color/ShaderTools.h"
#include "view/wrappers/ViewTools.h"

namespace cb {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

// Four multipliers for red, green, blue and alpha, then four offsets that are added: this one
// halves the colour and leaves alpha whole.
constexpr std::array<float, 8> halved{0.5f, 0.5f, 0.5f, 1, 0, 0, 0, 0};
constexpr std::array<float, 8> black{0, 0, 0, 1, 0, 0, 0, 0};
// Four rows of five, one for each output channel: the weights of red, green, blue and alpha, then
// an offset. Red becomes 0, green gains 0.2 and blue takes the old red, so orange (200, 100, 0)
// turns to (0, 100 + 51, 200) = (0, 151, 200).
constexpr std::array<float, 20> redToBlue{0, 0, 0, 0, 0, 0, 1, 0, 0, 0.2f, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0};

class ColorTest : public ViewFixture {
protected:
    // The picture is (200, 100, 0) at the middle of the screen, from which the expected pixels
    // below are worked out.
    static SceneObject& sprite(SceneObject* parent = nullptr) {
        return build(R"({"components": [{"type": "SpriteRenderer", "sprite": "Assets/Images/test/orange.png"}]})",
                     parent);
    }

    /// 1 for a sprite that is not tinted.
    static Vec4 multiplierOf(const SceneObject& object) {
        // Needs a renderer with a material in its slot. Tests in which a tint can empty the slot
        // check sharedMaterial() for null instead.
        return object.getComponent<Renderer>()->sharedMaterial()->look().multiplier;
    }

    // The start is left empty, which for an untinted sprite means a multiplier of 1. With 0 frames
    // a normal fade is black at once, while a loop runs on without an end.
    static void fadeToBlack(SceneObject& object, int frames, int tweenType, std::vector<int> period = {},
                            int delay = 0) {
        ShaderTools::setOneObjColorTween(&object, frames, ShaderTools::TWEEN_SHADER_TRANSFROM, tweenType, {}, black,
                                         period, false, delay);
    }

    // Gives count + 1 readings, since the first is taken before a frame has passed. A list of
    // expected reds is therefore one longer than the number of frames.
    static std::vector<float> redOverFrames(const SceneObject& object, int count) {
        std::vector<float> reds{multiplierOf(object).r};
        for (int i = 0; i < count; ++i) {
            frames();
            reds.push_back(multiplierOf(object).r);
        }
        return reds;
    }
};

TEST_F(ColorTest, EveryKindOfPartShowsBothEffectsAndIsRestored) {
    // Parts are made by functions so that one target exists at a time. The image's #c86400 is
    // (200, 100, 0), the same orange as the sprite, which lets one set of expected pixels serve
    // all four kinds.
    const std::pair<const char*, std::function<SceneObject*()>> kinds[] = {
        {"sprite", [] { return &sprite(); }},
        {"skeleton", [] { return ViewTools::create3DObject("puppet", "Other"); }},
        {"image",
         [] { return &build(R"({"layer": "UI", "components": [{"type": "Image", "color": "#c86400"}]})", uiRoot()); }},
        {"UI skeleton",
         [] {
             return &build(R"({"layer": "UI", "components": [
                 {"type": "SkeletonGraphic", "skeleton": "Assets/Model3d/Other/Parts/puppet.skeleton"}]})",
                           uiRoot());
         }},
    };
    for (const auto& [kind, make] : kinds) {
        SCOPED_TRACE(kind);
        SceneObject* target = make();
        frames();

        // Red is halved to 100, green stays 100 and blue is 0 + 0.4 * 255 = 102.
        ShaderTools::setTransColor(target, 0.5f, 1, 1, 1, 0, 0, 0.4f, 0);
        EXPECT_THAT(centerPixel(), IsRgb(100, 100, 102));
        ShaderTools::resetImageColor(target);
        EXPECT_THAT(centerPixel(), IsRgb(200, 100, 0));
        ShaderTools::setMatrisColor(target, redToBlue);
        EXPECT_THAT(centerPixel(), IsRgb(0, 151, 200));
        // The reset has to come between the effects: a skeleton still under a transform ignores a
        // matrix, as the next test shows.
        ShaderTools::resetImageColor(target);
        ShaderTools::setObjAlpha(target, 0.5f);
        // Half of the orange, (100, 50, 0), over half of the background behind it.
        EXPECT_THAT(centerPixel(), IsRgb(110, 62, 15));
        // The next kind is drawn at the same middle pixel, so this one must be gone before it is
        // made.
        target->destroy();
    }
}

TEST_F(ColorTest, ASkeletonTakesTheOtherKindOfEffectOnlyAfterAReset) {
    SceneObject* puppet = ViewTools::create3DObject("puppet", "Other");
    frames();
    ShaderTools::setTransColor(puppet, 0.5f, 1, 1, 1, 0, 0, 0.4f, 0);
    // Has no effect while the transform is in place: the pixel is still (100, 100, 102) and not
    // the matrix's (0, 151, 200).
    ShaderTools::setMatrisColor(puppet, redToBlue);
    EXPECT_THAT(centerPixel(), IsRgb(100, 100, 102));

    ShaderTools::resetImageColor(puppet);
    ShaderTools::setMatrisColor(puppet, redToBlue);
    EXPECT_THAT(centerPixel(), IsRgb(0, 151, 200));
}

TEST_F(ColorTest, ATintedSkeletonKeepsTheBlendOfEachSlot) {
    // The glow is added over the body, up and to the right of it.
    SceneObject* lamp = ViewTools::create3DObject("lamp", "Other");
    frames();
    // Turns (200, 100, 0) into (100, 50, 102). The three points below are the body alone, the glow
    // over the body, where two such colours add up to (200, 100, 204), and the glow over the
    // background, which is added to it in the same way. If the tint replaced the slot's blend, the
    // last two would lose what lies beneath.
    ShaderTools::setTransColor(lamp, 0.5f, 0.5f, 1, 1, 0, 0, 0.4f, 0);
    const Bitmap shown = Engine::capture();
    const auto at = [&](int right, int up) { return shown.at(Screen::width / 2 + right, Screen::height / 2 + up); };
    EXPECT_THAT(at(-20, 0), IsRgb(100, 50, 102));
    EXPECT_THAT(at(15, 10), IsRgb(200, 100, 204));
    EXPECT_THAT(at(50, 30), IsRgb(background.r + 100, background.g + 50, background.b + 102));
}

TEST_F(ColorTest, TextTintsCompoundUntilAReset) {
    SceneObject& label = build(R"({"components": [{"type": "Text", "color": [0.8, 0.4, 0, 1]}]})");
    // A reference to the component's own field, so it shows each later tint without being read
    // again.
    const Color& color = label.getComponent<Text>()->color;
    ShaderTools::setImageColor(&label, halved);
    // A text is tinted in its own colour, so the second halving works on the result of the first:
    // 0.8 to 0.4 to 0.2 in red, 0.4 to 0.2 to 0.1 in green.
    ShaderTools::setImageColor(&label, halved);
    EXPECT_EQ(color, (Color{0.2f, 0.1f, 0, 1}));

    ShaderTools::resetImageColor(&label);
    // Starts from the restored (0.8, 0.4, 0): green is 0.4 + 0.2 and blue takes the red of 0.8.
    // Without the reset it would have worked on (0.2, 0.1, 0).
    ShaderTools::setImageColor(&label, redToBlue);
    EXPECT_EQ(color, (Color{0, 0.4f + 0.2f, 0.8f, 1}));
}

TEST_F(ColorTest, PartsAreFoundOnceAndMountPointsAreLeftAlone) {
    SceneObject& root = Scene::create("unit");
    SceneObject& kept = sprite(&root);
    SceneObject& doomed = sprite(&root);
    // Hangs below an object with a mount point's name, which keeps it out of the unit's tint
    // although it is a descendant of the root.
    SceneObject& carried = sprite(&Scene::create("left_bone_hand_2", &root));
    ShaderTools::setImageColor(&root, halved);
    EXPECT_EQ(multiplierOf(carried).r, 1);

    // Comes after the first tint has gathered the parts, so it stays at 1 until the unit is told
    // that its children changed.
    SceneObject& late = sprite(&root);
    doomed.destroy();
    frames();
    ShaderTools::setImageColor(&root, black);
    // A second tint over the same destroyed part, to show that the missing component is logged
    // once and not at each tint.
    ShaderTools::setImageColor(&root, black);
    EXPECT_EQ(countLogged("变色时组件为空了"), 1);
    EXPECT_EQ(multiplierOf(kept).r, 0);
    EXPECT_EQ(multiplierOf(late).r, 1);

    // Takes the tint off the known parts as well as forgetting them, so kept is back at 1 here.
    // The next tint searches anew and finds late.
    ShaderTools::onTargetChildChange(&root);
    EXPECT_EQ(multiplierOf(kept).r, 1);
    ShaderTools::setImageColor(&root, black);
    EXPECT_EQ(multiplierOf(late).r, 0);
}

TEST_F(ColorTest, RoomSetAsideForAFirstTintTakesItsAllocationsAndLeavesThePartsToBeFoundThen) {
    const auto unit = [] {
        SceneObject& root = sprite();
        sprite(&root);
        sprite(&Scene::create("bone_head", &root));
        return &root;
    };
    ShaderTools::setImageColor(unit(), halved);  // the first tint of all brings the shaders and their names in
    SceneObject* sized = unit();
    SceneObject* grown = unit();
    ShaderTools::makeRoomForFirstTint(*sized);
    ShaderTools::makeRoomForFirstTint(*grown);
    // Added after the room was made, so the room cannot stand for a list of parts: the first tint
    // still has to look for them itself.
    SceneObject& late = sprite(grown);

    // Made after the units and their room, so that what those allocate is not counted. The count
    // is read right after sized is tinted; grown has one part more than its room was made for and
    // is not held to zero.
    const AllocationCounter allocations;
    ShaderTools::setImageColor(sized, halved);
    EXPECT_EQ(allocations.count(), 0);
    ShaderTools::setImageColor(grown, halved);
    EXPECT_EQ(multiplierOf(*grown).r, 0.5f);
    EXPECT_EQ(multiplierOf(late).r, 0.5f);
    ShaderTools::resetImageColor(grown);
    EXPECT_EQ(multiplierOf(late).r, 1);
}

TEST_F(ColorTest, OnlyAWorldSkeletonHasItsChildrenTinted) {
    struct Case {
        const char* skeleton;
        float childRed;
    };
    // The expected red of a sprite under the skeleton once the skeleton is tinted black: 0 if the
    // tint reaches the child, 1 if it does not.
    const Case cases[] = {{"SkeletonAnimation", 0}, {"SkeletonGraphic", 1}};
    ViewTools::create3DObject("puppet", "Other")->destroy();  // to load the skeleton
    for (const Case& test : cases) {
        SCOPED_TRACE(test.skeleton);
        SceneObject& holder = build(fmt::format(R"({{"components": [
            {{"type": "{}", "skeleton": "Assets/Model3d/Other/Parts/puppet.skeleton"}}]}})",
                                                test.skeleton));
        SceneObject& child = sprite(&holder);
        ShaderTools::setImageColor(&holder, black);
        EXPECT_EQ(multiplierOf(child).r, test.childRed);
    }
}

TEST_F(ColorTest, UnusualMaterialsComeBackAsTheyWere) {
    SceneObject& colored = sprite();
    // This material already has a colour shader, so the tint is written into the material itself.
    // The reset must then bring back its own 0.25 and not the 1 of an untinted sprite.
    const auto own = Material::create("Custom/ColorTrans/Sprites_Default");
    own->setVector("_colorMul", Vec4(0.25f));
    colored.getComponent<Renderer>()->setMaterial(own);
    ShaderTools::setImageColor(&colored, black);
    EXPECT_EQ(own->getVector("_colorMul").r, 0);
    ShaderTools::resetImageColor(&colored);
    EXPECT_EQ(multiplierOf(colored).r, 0.25f);
    EXPECT_FALSE(ShaderTools::isCorrectShader(own->shader()->name, false));
    ShaderTools::setImageColor(&colored, redToBlue);
    ShaderTools::resetImageColor(&colored);
    // The matrix must leave no property of its own behind on a material that the object goes on
    // using.
    EXPECT_FALSE(own->hasProperty("_r"));
    EXPECT_EQ(countLogged("shader:Custom/ColorTrans/Sprites_Default不在表里"), 1);

    SceneObject& glowing = sprite();
    Renderer& renderer = *glowing.getComponent<Renderer>();
    const auto additive = Material::create(ShaderNames::additive);
    renderer.setMaterial(additive);
    // Neither kind of tint has a shader to stand in for the additive one. The slot is empty
    // meanwhile, both attempts together log one line, and the reset puts the very same material
    // back.
    ShaderTools::setImageColor(&glowing, black);
    ShaderTools::setImageColor(&glowing, redToBlue);
    EXPECT_EQ(renderer.sharedMaterial(), nullptr);
    EXPECT_EQ(countLogged("shader:Engine/Additive不在表里"), 1);
    ShaderTools::resetImageColor(&glowing);
    EXPECT_EQ(renderer.sharedMaterial(), additive);

    SceneObject& bare = Scene::create("bare");
    // A renderer with no materials at all: there is nothing to compare, the tint and the reset
    // just have to get through an empty list.
    bare.addComponent<MeshRenderer>().setMaterials({});
    ShaderTools::setImageColor(&bare, black);
    ShaderTools::resetImageColor(&bare);
}

TEST_F(ColorTest, AnOwnColourShaderIsReportedAtTheFirstTintAndAnEmptySlotStaysEmpty) {
    // A shader that no other test gives a part, since what is known of shaders lasts for the process.
    constexpr std::string_view shader = "Custom/ColorTrans/Sprites_Default_Mix_Alpha";
    const std::string warning = fmt::format("shader:{}不在表里", shader);
    const auto colouredSprite = [&] {
        SceneObject& object = sprite();
        object.getComponent<Renderer>()->setMaterial(Material::create(shader));
        return std::pair<SceneObject*, Renderer*>(&object, object.getComponent<Renderer>());
    };

    // Tinted in place, though nothing stands in for its shader.
    const auto [inPlace, inPlaceRenderer] = colouredSprite();
    const auto own = inPlaceRenderer->sharedMaterial();
    ShaderTools::setImageColor(inPlace, black);
    EXPECT_EQ(countLogged(warning), 1);
    EXPECT_EQ(inPlaceRenderer->sharedMaterial(), own);
    EXPECT_EQ(own->getVector("_colorMul").r, 0);

    // A matrix first leaves the slot empty, and a transform later does not fill it.
    const auto [emptied, emptiedRenderer] = colouredSprite();
    const auto alsoOwn = emptiedRenderer->sharedMaterial();
    ShaderTools::setImageColor(emptied, redToBlue);
    EXPECT_EQ(emptiedRenderer->sharedMaterial(), nullptr);
    ShaderTools::setImageColor(emptied, halved);
    EXPECT_EQ(emptiedRenderer->sharedMaterial(), nullptr);
    ShaderTools::resetImageColor(emptied);
    EXPECT_EQ(emptiedRenderer->sharedMaterial(), alsoOwn);
    EXPECT_EQ(alsoOwn->getVector("_colorMul").r, 1);
    // Still one after the second sprite: the report is made once for a shader, not once for an
    // object.
    EXPECT_EQ(countLogged(warning), 1);
}

TEST_F(ColorTest, BadArraysAndLoopsWithoutAPeriodAreLoggedAndIgnored) {
    SceneObject& target = sprite();
    // Six bad inputs follow and six errors are expected: an array of 9 values, a tween from 8
    // values to 20, a tween of kind 2 given 8, a loop without a period, a loop with a period of 0,
    // and a key with two start values but one end value.
    ShaderTools::setImageColor(&target, std::array<float, 9>{});
    ShaderTools::setOneObjColorTween(&target, 5, 1, 1, black, redToBlue, {}, false);
    ShaderTools::setOneObjColorTween(&target, 5, 2, 1, black, black, {}, false);
    fadeToBlack(target, 5, ShaderTools::TWEEN_TYPE_LOOP);
    fadeToBlack(target, 5, ShaderTools::TWEEN_TYPE_LOOP, {0});
    const auto material = std::make_shared<Material>();
    const auto glow = ShaderTools::startMatParamsTween(material, {});
    glow->addOneKeyValue("_Glow", {1, 2}, {3});
    glow->updateValue(1);
    frames(3);
    EXPECT_THAT(takeErrors(), SizeIs(6));
    EXPECT_EQ(multiplierOf(target).r, 1);
    EXPECT_FALSE(material->hasProperty("_Glow"));
}

TEST_F(ColorTest, TweensFollowTheirCourseFrameByFrame) {
    struct Course {
        int frames, type;
        std::vector<float> reds;
    };
    // The period of 2 is handed to the normal fades too, which take no notice of it. A loop spends
    // its period going to black and as long coming back, so one of 3 frames stops on the way back
    // and stays at 0.5. The steps are halves and quarters, which floats hold exactly, so they can
    // be compared with ==.
    const Course courses[] = {
        {4, ShaderTools::TWEEN_TYPE_NORMAL, {1, 0.75f, 0.5f, 0.25f, 0, 0}},
        {0, ShaderTools::TWEEN_TYPE_NORMAL, {0, 0}},
        {3, ShaderTools::TWEEN_TYPE_LOOP, {1, 0.5f, 0, 0.5f, 0.5f}},
        {0, ShaderTools::TWEEN_TYPE_LOOP, {1, 0.5f, 0, 0.5f, 1, 0.5f, 0}},
    };
    for (const Course& course : courses) {
        SceneObject& target = sprite();
        fadeToBlack(target, course.frames, course.type, {2});
        EXPECT_EQ(redOverFrames(target, static_cast<int>(course.reds.size()) - 1), course.reds);
    }
}

TEST_F(ColorTest, AHoldWithoutFramesStaysUntilClearedAndANegativeDelayNeverStarts) {
    // A course of neither kind shows its end at once, and again over any other tint, until it is cleared.
    constexpr int hold = 3;
    SceneObject& held = sprite();
    fadeToBlack(held, 0, hold);
    frames(5);
    ShaderTools::setImageColor(&held, halved);
    frames();
    EXPECT_EQ(multiplierOf(held).r, 0);
    ShaderTools::clearObjColorTween(&held, false);
    // Gives 0.5 although the sprite was black just before: a sprite's tint replaces the last one,
    // where a text's would have multiplied 0 by 0.5.
    ShaderTools::setImageColor(&held, halved);
    frames();
    EXPECT_EQ(multiplierOf(held).r, 0.5f);

    // Its timer is one of no time, which never fires.
    SceneObject& waiting = sprite();
    fadeToBlack(waiting, 2, ShaderTools::TWEEN_TYPE_NORMAL, {}, -3);
    frames(30);
    EXPECT_EQ(multiplierOf(waiting).r, 1);
}

TEST_F(ColorTest, TheNewerTweenShowsAndClearingEndsWaitingOnesToo) {
    SceneObject& target = sprite();
    fadeToBlack(target, 2, ShaderTools::TWEEN_TYPE_NORMAL);
    // After one frame the older fade of 2 frames would show 0.5 and this one shows 0.75. The third
    // is still waiting for its delay when they are cleared, so if it survived, the sprite would be
    // black ten frames later. Clearing leaves the colour where it was.
    fadeToBlack(target, 4, ShaderTools::TWEEN_TYPE_NORMAL);
    fadeToBlack(target, 0, ShaderTools::TWEEN_TYPE_NORMAL, {}, 3);
    frames();
    ShaderTools::clearObjColorTween(&target, false);
    frames(10);
    EXPECT_EQ(multiplierOf(target).r, 0.75f);

    fadeToBlack(target, 0, ShaderTools::TWEEN_TYPE_NORMAL, {}, 6);
    // The delay of 6 must hold for five frames and be over by the seventh. The sixth may show
    // either value.
    EXPECT_THAT(redOverFrames(target, 7), ElementsAre(0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f, testing::_, 0));
}

TEST_F(ColorTest, FlashesAndDelayedFadesAllocateNothingOnceWarmAndOutliveTheirTargets) {
    SceneObject* targets[] = {&sprite(), ViewTools::create3DObject("puppet", "Other")};
    // A hit's flash, then a death's fade, which waits its timer first.
    const auto flashAndFade = [&] {
        // Called directly with a std::array, which lives on the stack. The vector that fadeToBlack
        // takes would allocate and spoil the count.
        for (SceneObject* target : targets)
            ShaderTools::setOneObjColorTween(target, 8, 1, 2, {}, black, std::array{4}, true);
        frames(8);
        for (SceneObject* target : targets) ShaderTools::setObjAlphaTween(target, 10, 1, 0.5f, true, 10);
        // Covers the delay of 10 frames and the fade of 10, with 5 to spare. Both effects must
        // have been taken off by then, since the pixel is checked for the plain orange.
        frames(25);
    };
    flashAndFade();
    const AllocationCounter allocations;
    flashAndFade();
    EXPECT_EQ(allocations.count(), 0);
    EXPECT_THAT(centerPixel(), IsRgb(200, 100, 0));

    // An endless loop, so it is sure to be running when its target is destroyed. It must end
    // without logging an empty component.
    fadeToBlack(*targets[0], 0, ShaderTools::TWEEN_TYPE_LOOP, {4});
    targets[0]->destroy();
    frames(3);
    EXPECT_EQ(countLogged("变色时组件为空了"), 0);
}

TEST_F(ColorTest, ACountOfThreeGoesThereAndBackAndStopLeavesNoCycleRunning) {
    int ends = 0;
    const auto tween = std::make_shared<BaseTweenData>();
    tween->endCallBack = [&] { ++ends; };
    tween->startCycleTween(0, 1, 3, 0.5f, BaseTweenData::cyclePingPong, 0, Ease::Linear);
    // One way takes 0.5 s or 30 frames, so 45 frames are half of the way back, at about 0.5. By 65
    // frames the cycle has ended at 0, where a third leg would still be near its start.
    frames(45);
    EXPECT_NEAR(tween->getValue(), 0.5f, 0.07f);
    frames(20);
    EXPECT_EQ(tween->getValue(), 0);
    EXPECT_EQ(ends, 1);

    tween->startCycleTween(0, 1, -1, 0.5f, BaseTweenData::cyclePingPong, 0, Ease::Linear);
    frames(5);
    // Stopping a cycle puts the value at its end, 1, and must leave no tween running, even for an
    // endless one.
    tween->stop();
    frames(5);
    EXPECT_EQ(tween->getValue(), 1);
    EXPECT_EQ(Tweens::count(), 0);
}

TEST_F(ColorTest, AMaterialTweenThatTheClearedOnesEndStartsKeepsItsPlace) {
    const auto material = std::make_shared<Material>();
    int laterEnds = 0;
    const auto first = ShaderTools::startMatParamsTween(material, [&] {
        const auto later = ShaderTools::startMatParamsTween(material, [&] { ++laterEnds; });
        later->addOneKeyV1("_Glow", 10, 20);
        later->startProcessTween(1, Ease::Linear);
    });
    first->addOneKeyV1("_Glow", 2, 4);
    first->startProcessTween(1, Ease::Linear);
    frames(10);
    // Ends first, whose callback starts later on the same material while the clearing is still
    // under way. After ten more frames later should be at about 10 + 10 * 10 / 60 = 11.7; had the
    // same clearing taken it along, the value would be 20.
    ShaderTools::clearMatShaderTween(material.get());
    frames(10);
    EXPECT_LT(material->getFloat("_Glow"), 20);

    // Still the material's: clearing it again stops it there and then.
    ShaderTools::clearMatShaderTween(material.get());
    EXPECT_EQ(laterEnds, 1);
    EXPECT_EQ(material->getFloat("_Glow"), 20);
}

TEST_F(ColorTest, ASecondMaterialTweenCompletesTheFirstButARestartCallsNobody) {
    int ends = 0;
    const auto material = std::make_shared<Material>();
    const auto startGlow = [&](float to) {
        const auto tween = ShaderTools::startMatParamsTween(material, [&] { ++ends; });
        tween->addOneKeyV1("_Glow", 2, to);
        tween->startProcessTween(1, Ease::Linear);
        frames(30);
    };
    startGlow(4);
    EXPECT_NEAR(material->getFloat("_Glow"), 3, 0.05f);
    // Starting a second tween on the material completes the first and calls its callback, hence
    // one end. The second is then half way from 2 to 10, at 6.
    startGlow(10);
    EXPECT_EQ(ends, 1);

    SceneObject& survivor = sprite();
    fadeToBlack(survivor, 0, ShaderTools::TWEEN_TYPE_NORMAL, {}, 5);
    fadeToBlack(survivor, 4, ShaderTools::TWEEN_TYPE_NORMAL);
    // Comes with the second glow at 6, one fade running and one waiting. Sixty frames later the
    // glow has not moved, its callback has not been called and the sprite is untinted, so the
    // restart drops tweens without completing them.
    ResourceManager::Instance().restartGame();
    frames(60);
    EXPECT_EQ(PoolTools::getItems(ShaderTools::getShaderCacacheKey(ShaderTools::TWEEN_SHADER_TRANSFROM)), nullptr);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(material->getFloat("_Glow"), 6, 0.2f);
    EXPECT_EQ(multiplierOf(survivor).r, 1);

    // Timer numbers start again after a restart: a tween from before must not take a new timer with it.
    constexpr int newTimers = 100;
    int fired = 0;
    // Enough new timers that one of them is likely to carry the number the old waiting fade had.
    // Clearing the survivor's tweens must leave all of them to fire.
    for (int i = 0; i < newTimers; ++i) TimerManager::instance().setTimeout([&](const Values&) { ++fired; }, {}, 1);
    ShaderTools::clearObjColorTween(&survivor, false);
    frames(2);
    EXPECT_EQ(fired, newTimers);

    // Tweens must still work after the restart, with the pools emptied.
    fadeToBlack(survivor, 2, ShaderTools::TWEEN_TYPE_NORMAL);
    EXPECT_THAT(redOverFrames(survivor, 2), ElementsAre(1, 0.5f, 0));
}

}  // namespace
}  // namespace cb
