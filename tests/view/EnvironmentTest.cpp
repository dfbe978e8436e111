/*
 * Checks what a scene's configuration does to the global render state: ambient light and sun,
 * light masks and shadows, fog, the pipeline and baked lightmaps. Most tests build objects from
 * JSON or call SceneTools, then read the statics of RenderSettings, QualitySettings or
 * RenderPipeline. Since these are shared, a test that shows something is left alone first sets a
 * known value. takeErrors() empties the log it returns, so a later call covers just what has been
 * logged since.
 */
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "view/ViewFixture.h"
#include "view/effects/HologramBlockRenderFeature.h"
#include "view/environment/Model_LoadBaked.h"
#include "view/environment/SceneTools.h"
#include "view/environment/Scene_ConfigExpand.h"
#include "view/screen/DevicePerformanceUtil.h"
#include "view/wrappers/ViewTools.h"

namespace cb {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

constexpr uint32_t everything = Layers::all;
// Layer 21 is the one that Model_LoadBaked moves baked renderers to, so a light with this mask
// does not light them a second time.
const uint32_t withoutBaked = Layers::all & ~Layers::maskOf(21);

class EnvironmentTest : public ViewFixture {
protected:
    // The pipeline goes in ahead of the base's set-up, which thus finds it in place. Both of its
    // textures are the orange picture of 64 by 32, a size by which a test can tell that they were
    // loaded.
    void SetUp() override {
        addFile("bundles/img_test/Assets/Images/test/hologram.pipeline", R"({"features": [
            {"type": "HologramBlockRenderFeature", "noiseTex": "Assets/Images/test/orange.png",
             "effectTex": "Assets/Images/test/orange.png"}]})");
        ViewFixture::SetUp();
    }

    // Starts white, so a test can see whether a configuration has changed it.
    static Light& sun() {
        return *build(R"({"components": [{"type": "Light", "sun": true, "color": [1, 1, 1, 1]}]})")
                    .getComponent<Light>();
    }
};

TEST_F(EnvironmentTest, LightArraysOfEightOrTwelveValuesSetTheAmbientAndTheSun) {
    Light& light = sun();
    // Eight values are one flat ambient colour and then the sun's colour.
    SceneTools::setLightCfg("[0.1, 0.2, 0.3, 1, 0.9, 0.8, 0.7, 1]");
    EXPECT_EQ(RenderSettings::ambientMode, AmbientMode::Flat);
    EXPECT_EQ(RenderSettings::ambientSkyColor, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(light.color, (Color{0.9f, 0.8f, 0.7f, 1}));

    // Twelve values are the sky, equator and ground colours, with none for the sun, which keeps
    // what the eight values gave it.
    SceneTools::setLightCfg("[1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1]");
    EXPECT_EQ(RenderSettings::ambientMode, AmbientMode::Trilight);
    EXPECT_EQ(RenderSettings::ambientSkyColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(RenderSettings::ambientEquatorColor, (Color{0, 1, 0, 1}));
    EXPECT_EQ(RenderSettings::ambientGroundColor, (Color{0, 0, 1, 1}));
    EXPECT_EQ(light.color, (Color{0.9f, 0.8f, 0.7f, 1})) << "the sun is left alone";
}

TEST_F(EnvironmentTest, OtherLengthsAreLoggedAndChangeNothing) {
    Light& light = sun();
    // Puts a valid state in place first, with a mode and a sky colour that a partly applied array
    // would disturb. The sun stays white, as twelve values do not touch it.
    SceneTools::setLightCfg("[1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1]");
    for (const char* lights :
         {"[]", "[1, 1, 1, 1, 1, 1, 1]", "[0, 0, 0, 0, 0, 0, 0, 0, 0]", "[0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]"}) {
        SCOPED_TRACE(lights);
        // The lengths are 0, 7, 9 and 11, around the valid 8 and 12. An array with 8 or more
        // values must not be cut down to its first 8.
        SceneTools::setLightCfg(lights);
        EXPECT_THAT(takeErrors(), SizeIs(1));
        EXPECT_EQ(RenderSettings::ambientMode, AmbientMode::Trilight);
        EXPECT_EQ(RenderSettings::ambientSkyColor, (Color{1, 0, 0, 1}));
        EXPECT_EQ(light.color, (Color{1, 1, 1, 1}));
    }
}

TEST_F(EnvironmentTest, WithoutASunOnlyTheSunIsSkipped) {
    // The missing sun costs one error, but the ambient half of the array must still be applied.
    RenderSettings::sun = nullptr;
    SceneTools::setLightCfg("[0.1, 0.2, 0.3, 1, 0.9, 0.8, 0.7, 1]");
    EXPECT_THAT(takeErrors(), SizeIs(1));
    EXPECT_EQ(RenderSettings::ambientMode, AmbientMode::Flat);
    EXPECT_EQ(RenderSettings::ambientSkyColor, (Color{0.1f, 0.2f, 0.3f, 1}));
}

TEST_F(EnvironmentTest, LightsAreKeptOffBakedObjectsDownToThreeLevelsOutsideTheScene) {
    // The search goes down three levels below the root: third lies at level 3 and is reached,
    // tooDeep lies at level 4 and is not. It also stops at an object that has a light, which
    // leaves out underLight, and does not enter the child named scene, which leaves out hidden.
    const char* stage = R"({"children": [
        {"name": "top", "components": [{"type": "Light"}], "children": [
            {"name": "underLight", "components": [{"type": "Light"}]}]},
        {"name": "a", "children": [{"name": "b", "children": [
            {"name": "third", "components": [{"type": "Light", "shadows": "hard"}]},
            {"name": "c", "children": [{"name": "tooDeep", "components": [{"type": "Light"}]}]}]}]},
        {"name": "scene", "children": [{"name": "hidden", "components": [{"type": "Light"}]}]}]})";
    // The masks come out the same at both levels. The hard shadows of third survive at the high
    // level and are switched off at the low one.
    for (const auto& [level, shadows] : {std::pair(DevicePerformanceUtil::levelHigh, LightShadows::Hard),
                                         std::pair(DevicePerformanceUtil::levelLow, LightShadows::None)}) {
        SCOPED_TRACE(level);
        DevicePerformanceUtil::SetPerformanceLevel(level);
        SceneObject& root = build(stage);
        SceneTools::adjustLightCullmask(&root, 0);
        const auto lightOf = [&](std::string_view name) {
            return ViewTools::getChildByName(&root, name, true)->getComponent<Light>();
        };
        EXPECT_EQ(lightOf("top")->cullingMask, withoutBaked);
        EXPECT_EQ(lightOf("third")->cullingMask, withoutBaked);
        EXPECT_EQ(lightOf("third")->shadows, shadows);
        EXPECT_EQ(lightOf("underLight")->cullingMask, everything);
        EXPECT_EQ(lightOf("tooDeep")->cullingMask, everything);
        EXPECT_EQ(lightOf("hidden")->cullingMask, everything);
        // The next round builds the same stage and must not find lights that were already
        // adjusted.
        root.destroy();
    }
}

TEST_F(EnvironmentTest, ASecondSceneConfigurationAppliesItsSettingsButNotTheQualityDefaults) {
    build(R"({"components": [{"type": "Scene_ConfigExpand", "sceneName": "yard", "fog": true,
                              "fogColor": [1, 0, 0, 1], "fogMode": "Exponential", "fogEndDistance": 80}]})");
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::fogMode, FogMode::Exponential);
    EXPECT_EQ(RenderSettings::fogEndDistance, 80);
    EXPECT_EQ(QualitySettings::pixelLightCount, 2);
    // The mode is logged as its number, 2 for Exponential.
    EXPECT_EQ(countLogged("应用对应场景渲染设置:yard,FOG:true,fogColor:RGBA(1.000, 0.000, 0.000, 1.000)fogMode:2"), 1);

    // A value that differs from the 2 above, so that a second configuration setting the defaults
    // again would show. The fog does go off, since the second one does not ask for it.
    QualitySettings::pixelLightCount = 4;
    build(R"({"components": [{"type": "Scene_ConfigExpand", "sceneName": "desert"}]})");
    EXPECT_FALSE(RenderSettings::fog);
    EXPECT_EQ(QualitySettings::pixelLightCount, 4);
}

TEST_F(EnvironmentTest, ASceneConfigurationPutsItsPipelineInPlace) {
    // Taken before the pipeline is in use, as the picture to return to once it is removed.
    const Color32 before = centerPixel();
    build(R"({"components": [{"type": "Scene_ConfigExpand",
                              "pipelineAsset": "Assets/Images/test/hologram.pipeline"}]})");
    // An assertion rather than an expectation, since the next line reads the first feature and
    // must not run on an empty list.
    ASSERT_THAT(RenderPipeline::features(), SizeIs(1));
    const auto* hologram = dynamic_cast<HologramBlockRenderFeature*>(RenderPipeline::features()[0].get());
    ASSERT_TRUE(hologram);
    EXPECT_EQ(hologram->_set._effectTex->size(), Vec2(64, 32));
    EXPECT_NE(centerPixel(), before);

    build(R"({"components": [{"type": "Scene_ConfigExpand"}]})");
    EXPECT_THAT(RenderPipeline::features(), SizeIs(1)) << "a scene without a pipeline keeps the last";
    RenderPipeline::use(nullptr);
    EXPECT_EQ(centerPixel(), before);
}

TEST_F(EnvironmentTest, BakedRenderersFindTheirLightmapsByName) {
    SceneObject& model = build(R"({"children": [{"name": "body", "components": [{"type": "SpriteRenderer"}]},
                                                {"name": "wheel", "components": [{"type": "SpriteRenderer"}]}]})");
    auto& baked = model.addComponent<Model_LoadBaked>();
    // An info's index counts in this list, not in the combined one. Index 0 is
    // "Lightmap-0_comp_light", which lies third in combined, so the body must end with
    // lightmapIndex 2.
    baked.m_Lightmaps = {"Lightmap-0_comp_light", "Lightmap-1_comp_light"};
    const auto lightmap = [](const char* name) {
        auto texture = std::make_shared<Texture>(Bitmap(1, 1));
        texture->name = name;
        return texture;
    };
    const std::vector combined = {lightmap("old"), lightmap("Lightmap-1_comp_light"),
                                  lightmap("Lightmap-0_comp_light")};
    Renderer* body = ViewTools::getChildByName(&model, "body", true)->getComponent<Renderer>();
    SceneObject* wheel = ViewTools::getChildByName(&model, "wheel", true);
    const std::vector<RendererInfo> infos = {{body, 0, {2, 2, 0.5f, 0.5f}},
                                             {wheel->getComponent<Renderer>(), 1, {1, 1, 0, 0}},
                                             {nullptr, 1, {1, 1, 0, 0}},
                                             {nullptr, 0, {1, 1, 0, 0}}};
    // Destroyed after the infos were made, so its entry points at a renderer that is gone. With
    // the two null entries that makes the three lines logged below, while the body is still set
    // up.
    wheel->destroy();
    frames();
    baked.ApplyRendererInfo(infos, combined);
    EXPECT_EQ(body->lightmapIndex, 2);
    EXPECT_EQ(body->lightmapScaleOffset, Vec4(2, 2, 0.5f, 0.5f));
    // Taking a lightmap also moves the object to layer 21, which the lights' masks leave out, and
    // marks it static.
    EXPECT_EQ(body->object().layer(), 21);
    EXPECT_TRUE(body->object().isStatic);
    EXPECT_EQ(countLogged("render失效了,需要重新烘焙"), 3);
}

TEST_F(EnvironmentTest, AMissingLightmapIsLoggedAndTriedOnceARun) {
    const char* model = R"({"components": [{"type": "SpriteRenderer"}, {"type": "Model_LoadBaked",
        "m_sceneName": "nowhere", "m_Lightmaps": ["Lightmap-0_comp_light"], "m_RendererInfo": [{"renderer": ""}]}]})";
    build(model);
    EXPECT_THAT(takeErrors(), testing::Not(testing::IsEmpty()));
    // The key is the scene's name and the lightmap's, joined by an underscore. It is kept even
    // though loading failed, so the second model with the same names does not try again and logs
    // nothing.
    EXPECT_THAT(Model_LoadBaked::hasAddList, ElementsAre("nowhere_Lightmap-0_comp_light"));
    build(model);
    EXPECT_THAT(takeErrors(), testing::IsEmpty());
    EXPECT_TRUE(RenderSettings::lightmaps.empty());
}

}  // namespace
}  // namespace cb
