/*
 * Checks sprite-frame animation and the skeleton helpers, from the call that starts a clip to what
 * is shown. The sprite tests read the number at the end of the current sprite's name frame by
 * frame, which makes a whole run comparable as one text. The skeleton tests read the playing clip
 * and its time, or the colour at the centre of the picture, where the puppet's own colour is (200,
 * 100, 0) and `background` means that it cannot be seen.
 */
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/SkeletonGraphic.h"
#include "view/ViewFixture.h"
#include "view/animation/SpineExpand.h"
#include "view/animation/SpineTools.h"
#include "view/animation/SpriteFrameManager.h"
#include "view/color/ShaderTools.h"
#include "view/wrappers/Base3DViewExpand.h"
#include "view/wrappers/ViewTools.h"

namespace cb {
namespace {

class SpriteFrameTest : public ViewFixture {
protected:
    static std::shared_ptr<SpriteFrameData> makeWolf(std::string_view name = "wolf") {
        auto& renderer = ViewTools::create3DContainer(name)->__cobject->addComponent<SpriteRenderer>();
        return SpriteFrameManager::createOneSpriteFrame(&renderer, name, atlas());
    }

    /// The number in the sprite's name, now and after each frame.
    static std::string watch(const SpriteFrameData& wolf, int count) {
        // The text has `count` + 1 characters, the first from before any frame. Just the last
        // character of a name is read, so the numbers must have one digit.
        std::string shown(1, wolf.sprender->sprite->name.back());
        for (int i = 0; i < count; ++i) {
            frames();
            shown += wolf.sprender->sprite->name.back();
        }
        return shown;
    }
};

TEST_F(SpriteFrameTest, ALabelLoopsOrHoldsItsEndAtTheFlooredSpeed) {
    struct Case {
        bool loop;
        int start;
        float speed;
        const char* shown;
    };
    // The position moves on every second frame, by the speed rounded down, and positions 0 to 7
    // show 0, 0, 2, 2, 4, 4, 6, 6. From 3 at speed 1 without a loop, 3 gives "22", 4 and 5 give
    // "4444", and the 6 then stays. Speed 2.9 counts as 2: positions 0, 2, 4, 6 give "00224466"
    // before the loop begins again. Speed 0.5 counts as 0 and stands still.
    const Case cases[] = {
        {true, 0, 1, "0000222244446666000"},    {false, 3, 1, "2244446666666666666"},
        {true, 0, 2.9f, "0022446600224466002"}, {true, 2, 0.5f, "2222222222222222222"},
        {true, -2, 1, "0000222244446666000"},   {false, 99, 1, "6666666666666666666"},
        {true, 4, -2, "4422000000000000000"},
    };
    const auto wolf = makeWolf();
    for (const Case& test : cases) {
        wolf->speed = test.speed;
        // The start is kept within the label: -2 begins at position 0 and 99 at the last. Speed -2
        // from 4 visits 4, 2 and 0 and then stays at 0, even with the loop on.
        SpriteFrameManager::playByLabel(*wolf, "run", test.loop, test.start);
        EXPECT_EQ(watch(*wolf, 18), test.shown);
    }
    // Eight positions of two frames each; the speed of -2 left by the last case does not change
    // it.
    EXPECT_EQ(SpriteFrameManager::getAniFrameLength(*wolf, "run"), 16);
    EXPECT_EQ(SpriteFrameManager::getAniFrameLength(*wolf, "fly"), 1);
}

TEST_F(SpriteFrameTest, OnlyListedRecordsStepAndTheLastFreedSlotIsTakenFirst) {
    const auto first = makeWolf(), second = makeWolf();
    SpriteFrameManager::playDefaultLabel(*first, true);
    // The second record is removed twice to show that its slot is freed once. Otherwise both
    // records added below could get slot 1.
    for (const auto& wolf : {first, second, second}) SpriteFrameManager::removeOneSpriteFrame(wolf);
    EXPECT_EQ(watch(*first, 6), "0000000");
    EXPECT_EQ(SpriteFrameManager::updateCount, 0);

    const auto unknown = makeWolf("unknown");
    SpriteFrameManager::playDefaultLabel(*unknown, true);
    SpriteFrameManager::play(*unknown);
    // Slot 1 was freed last and has gone to `unknown`, so this one gets slot 0. Adding it again
    // changes nothing, as the count of 2 shows.
    for (const auto& wolf : {first, first}) SpriteFrameManager::insertSpriteFrame(wolf);
    EXPECT_EQ(unknown->index, 1);
    EXPECT_EQ(first->index, 0);
    EXPECT_EQ(SpriteFrameManager::playNums, 2);
    EXPECT_EQ(watch(*first, 4), "00002");

    ResourceManager::Instance().restartGame();
    const auto afterRestart = makeWolf();
    // A record from before the restart must not take the new one out of the list, even if both
    // have had the same slot.
    SpriteFrameManager::removeOneSpriteFrame(first);
    SpriteFrameManager::playDefaultLabel(*afterRestart, true);
    EXPECT_EQ(watch(*afterRestart, 4), "00002");
}

using SkeletonFacadeTest = ViewFixture;

TEST_F(SkeletonFacadeTest, DrivesTheSkeletonOfADescendant) {
    SpineExpand& skeletons = SpineExpand::Instance();
    SceneObject* puppet = ViewTools::create3DObject("puppet", "Other");
    Skeleton& state = *skeletons.getAni(puppet)->state();

    EXPECT_EQ(ViewTools::playAni(puppet, "leave", true, 1, false), 0.5f);
    skeletons.setAniPlayTime(puppet, 0.25f);
    skeletons.StopAnim(puppet);
    // Neither an unknown name nor an index past the end starts anything: with two clips the
    // highest index is 1. The stopped clip therefore still stands at 0.25 s after six frames.
    skeletons.PlayAnim(puppet, "unknown", true);
    skeletons.PlayAnimByIndex(puppet, 2, true);
    frames(6);
    EXPECT_EQ(state.playing(0)->time, 0.25f);
    EXPECT_EQ(countLogged("动画序号不对,puppet,maxIndex:2,index:2"), 1);

    // Playing a clip that exists also ends the stop, so six frames bring the time to 0.1 s.
    skeletons.PlayAnimByIndex(puppet, 0, true);
    frames(6);
    EXPECT_EQ(state.playing(0)->animation->name, "idle");
    EXPECT_NEAR(state.playing(0)->time, 0.1f, 0.001f);

    // Asked twice, because the missing clip gives 0.01 both times but is logged once.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(ViewTools::getAniDuration(puppet, "fly", ViewTools::ANI_TYPE_SPINE), 0.01f);
    EXPECT_EQ(countLogged("spine:puppet没有这个动画:fly"), 1);
    EXPECT_EQ(ViewTools::playMixAni(puppet, "grow", 2, false), 2);
    frames(30);
    EXPECT_NEAR(puppet->findChild("prop")->localScale().x, 2, 0.01f);
}

TEST_F(SkeletonFacadeTest, AUiSkeletonIsMadeFromAModelAndResumesOnlyByPlaying) {
    SpineExpand& skeletons = SpineExpand::Instance();
    SceneObject& portrait = Scene::create("portrait", uiRoot());
    const SkeletonGraphic* graphic = skeletons.createUISkeletonGraphic(&portrait, "puppet", "Other", true);
    frames();
    // The model that the skeleton is taken from does not stay behind in the scene.
    EXPECT_EQ(Scene::findRoot("puppet"), nullptr);
    EXPECT_EQ(portrait.localScale(), Vec3(2, 2, 1));
    EXPECT_EQ(ViewTools::getAniDuration(&portrait, "leave", ViewTools::ANI_TYPE_SPINE), 0.5f);

    skeletons.StopAnim(&portrait);
    // Resuming leaves the time scale at 0; it takes a new `PlayAnim` to set it back to 1.
    skeletons.resumeAnim(&portrait);
    EXPECT_EQ(graphic->timeScale, 0);
    skeletons.PlayAnim(&portrait, "idle", true);
    EXPECT_EQ(graphic->timeScale, 1);

    EXPECT_EQ(skeletons.createUISkeletonGraphic(&portrait, "nobody", "Other", true), nullptr);
    EXPECT_EQ(countLogged("没有这个资源:nobody,shorPath:Other"), 1);
    // The missing model was logged as an error, which would fail the test if it were left.
    takeErrors();
}

TEST_F(SkeletonFacadeTest, ListedOverridesAreDrawnWhileTheListIsOn) {
    SceneObject& body = *ViewTools::create3DObject("puppet", "Other")->childAt(0);
    // Fetched before any override, since the list is keyed by the skeleton's own material.
    const auto own = body.getComponent<SkeletonAnimation>()->skeletonData->materials(SlotBlend::Normal).front();
    const auto dark = Material::create(ShaderTools::Custom_ColorTrans_Spine_Skeleton);
    dark->setVector("_colorMul", {0, 0, 0, 1});
    // Set twice to show that the same pair is not listed double: one material comes back below.
    for (int i = 0; i < 2; ++i) SpineTools::setSpineRendererOverride(body, {{own, dark}});
    EXPECT_EQ(SpineTools::getAllNeedTransMate(body), Materials{dark});
    EXPECT_THAT(centerPixel(), IsRgb(0, 0, 0));

    EXPECT_EQ(SpineTools::getCusOverrideMate(body, own.get(), false, true), nullptr);
    // The pair is still in the list, but the pixel below has the skeleton's own colour again
    // because the list is off by now.
    EXPECT_EQ(SpineTools::getCusOverrideMate(body, own.get(), true, false), dark);
    EXPECT_THAT(centerPixel(), IsRgb(200, 100, 0));
}

TEST_F(SkeletonFacadeTest, AScriptPlaysTintsFadesAndResetsASkeletonAtThePressOfAButton) {
    // Placed 300 units above the middle, away from the pixel that the test reads.
    build(R"({"name": "reset", "layer": "UI", "position": [0, 300],
              "components": [{"type": "Image"}, {"type": "Button"}]})",
          uiRoot());
    // `globalThis` carries the puppet over to the later scripts, as each is a module with its own
    // scope. The matrix makes red from green and green from red, so (200, 100, 0) turns into (100,
    // 200, 0).
    runScript(R"(
        import { ResourceManager, Scene, ShaderTools, SpineExpand } from "native";
        globalThis.puppet = ResourceManager.Instance.createObjectByPath("puppet", "m_other");
        SpineExpand.Instance.PlayAnim(puppet, "idle", true);
        ShaderTools.setMatrisColor(puppet, 0,1,0,0,0, 1,0,0,0,0, 0,0,1,0,0, 0,0,0,1,0);
        Scene.find("reset").getComponent("Button").addClickListener(() => ShaderTools.resetImageColor(puppet));)");
    EXPECT_THAT(centerPixel(), IsRgb(100, 200, 0));

    // The fade from 1 to 0 is over within the 12 frames awaited, which leaves the background
    // alone.
    runScript(R"(
        import { ShaderTools } from "native";
        import { frames } from "host";
        ShaderTools.resetImageColor(puppet);
        ShaderTools.setObjAlphaTween(puppet, 10, 1, 0);
        await frames(12);)");
    EXPECT_EQ(centerPixel(), background);

    // The touch needs a screen point, so the button's place in the UI is converted first. The
    // listener from the first script then resets the puppet, which undoes the fade as well as the
    // tint.
    runScript(R"(
        import { CameraTools, Scene } from "native";
        import { frames, touch } from "host";
        const place = Scene.find("reset").position;
        const { x, y } = CameraTools.UIToScenePoint(null, place.x, place.y, place.z);
        touch("began", x, y);
        touch("ended", x, y);
        await frames(3);)");
    EXPECT_THAT(centerPixel(), IsRgb(200, 100, 0));

    // The clip lasts 0.5 s, which is the 30 frames awaited; at its end the puppet no longer covers
    // the centre.
    runScript(R"(
        import { SpineExpand } from "native";
        import { frames } from "host";
        SpineExpand.Instance.PlayAnim(puppet, "leave", false);
        await frames(30);)");
    EXPECT_EQ(centerPixel(), background);
}

}  // namespace
}  // namespace cb
