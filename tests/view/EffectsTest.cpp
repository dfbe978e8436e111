#include <fmt/format.h>

#include "engine/StageFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Pixels.h"
#include "view/color/AllInOneTools.h"
#include "view/effects/FogWithDepthTexCtrl.h"
#include "view/effects/HologramBlockRenderFeature.h"

namespace cb {
namespace {

/// A square of 100 pixels in the middle of the screen, red on its left half and blue on its right, over black. Its
/// picture has a transparent frame of 10 pixels around it, where an outline can show.
class EffectsPicture : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        Bitmap halves(24, 24, {0, 0, 0, 0});
        halves.paste(Bitmap(10, 20, {255, 0, 0}), 2, 2);
        halves.paste(Bitmap(10, 20, {0, 0, 255}), 12, 2);
        addSprite("halves", std::move(halves));
        square = make(R"({"scale": [5, 5], "components": [{"type": "SpriteRenderer", "sprite": "halves"}]})")
                     .getComponent<SpriteRenderer>();
    }

    /// In the square's own parts, from its bottom left.
    static Color32 at(float u, float v) {
        return Engine::capture().at(static_cast<int>(50 + u * 100), static_cast<int>(50 + v * 100));
    }

    static void save(const char* name) {
        Engine::screenshot(std::filesystem::temp_directory_path() / fmt::format("effects-{}.png", name));
    }

    Material& effects() {
        square->setMaterial(AllInOneTools::CreateAllInOneMaterial());
        return *square->material();
    }

    SpriteRenderer* square = nullptr;
};

TEST_F(EffectsPicture, EachSpriteEffectChangesThePicture) {
    struct Case {
        const char* keyword;
        std::vector<std::pair<const char*, float>> properties;
        float u, v;
        int r, g, b;
    };
    const Case cases[] = {
        // Blue glow at full strength adds to both halves.
        {"GLOW", {}, 0.25f, 0.5f, 255, 0, 255},
        // White, two pixels of the picture around the edge, where there was black.
        {"OUTLINE", {}, -0.05f, 0.5f, 255, 255, 255},
        // The band's middle lies on the picture's diagonal at half way; this pixel's centre is 0.0042 of the picture
        // off it, which a band 0.1 wide lights at 0.958.
        {"SHINE", {{"_ShinePosition", 0.5f}}, 0.25f, 0.75f, 255, 244, 244},
        // Half a turn near the middle swaps the halves there.
        {"TWIST", {{"_TwistAmount", 0.5f}, {"_TwistRadius", 2}}, 0.45f, 0.5f, 0, 0, 255},
        // A quarter wave along the height: the top shifts by its full strength, the bottom hardly.
        {"WAVE", {{"_WaveStrength", 0.25f}, {"_WaveCount", 0.25f}, {"_WaveSpeed", 0}}, 0.4f, 0.95f, 0, 0, 255},
        {"WAVE", {{"_WaveStrength", 0.25f}, {"_WaveCount", 0.25f}, {"_WaveSpeed", 0}}, 0.4f, 0.05f, 255, 0, 0},
        // Wind by hand bends the top the most.
        {"WIND", {{"_WindStrength", 0.3f}, {"_WindPosition", 1}}, 0.6f, 0.95f, 255, 0, 0},
        {"WIND", {{"_WindStrength", 0.3f}, {"_WindPosition", 1}}, 0.6f, 0.05f, 0, 0, 255},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.keyword);
        Material& material = effects();
        material.setColor("_GlowColor", {0, 0, 1, 1});
        for (const auto& [property, value] : test.properties) material.setFloat(property, value);
        AllInOneTools::setMaterialKeyword(material, test.keyword, true);
        if (std::string_view(test.keyword) == "WIND") material.enableKeyword(AllInOneTools::kind_manualWind);
        EXPECT_THAT(at(test.u, test.v), IsRgb(test.r, test.g, test.b)) << test.u << ", " << test.v;
        save(test.keyword);
    }
}

TEST_F(EffectsPicture, TheOutlineSwitchesOffAgain) {
    Material& material = effects();
    AllInOneTools::setMaterialOutline(material, true);
    EXPECT_THAT(at(-0.05f, 0.5f), IsRgb(255, 255, 255));
    AllInOneTools::setMaterialOutline(material, false);
    EXPECT_THAT(at(-0.05f, 0.5f), IsRgb(0, 0, 0));
}

TEST_F(EffectsPicture, FogThickensWithDepthThinsAtItsCentreAndNeedsItsShader) {
    // The square is opaque, 10 units in front of the camera, whose planes are at 0.3 and 1000: a tenth of the way
    // to the far plane is (10 - 0.3) / 999.7 * 50 = 0.485 of fog. Nothing lies in front of the rest.
    square->setMaterial(Material::fromJson(Json::parse(R"({"shader": "Engine/Opaque"})")));
    SceneObject& camera = *Scene::find("camera");
    auto& fog = camera.addComponent<FogWithDepthTexCtrl>();
    fog.fogDensity = 50;
    fog.fogCenterX = 0.275f;
    fog.fogCenterY = 0.5f;
    fog.fogCullRange = 0.25f;
    frames(1);
    ASSERT_TRUE(camera.getComponent<Camera>()->depthTexture);
    save("fog");

    const Bitmap picture = Engine::capture();
    EXPECT_THAT(picture.at(120, 100), IsRgb(124, 124, 255)) << "the blue half, half in fog";
    EXPECT_THAT(picture.at(100, 190), IsRgb(255, 255, 255)) << "the far plane, wholly";
    EXPECT_THAT(picture.at(55, 100), IsRgb(255, 0, 0)) << "the centre";
    EXPECT_THAT(picture.at(75, 100), IsRgb(255, 51, 51)) << "0.41 of the cull range away";

    fog.shader = nullptr;
    EXPECT_EQ(fog.Material(), nullptr);
    EXPECT_THAT(Engine::capture().at(100, 190), IsRgb(0, 0, 0)) << "without a shader, no fog";

    fog.shader = Shader::find(ShaderNames::depthFog);
    fog.setEnabled(false);
    EXPECT_FALSE(camera.getComponent<Camera>()->depthTexture);
    EXPECT_THAT(Engine::capture().at(100, 190), IsRgb(0, 0, 0));
}

TEST_F(EffectsPicture, TheHologramRedrawsEveryCamerasPicture) {
    // Grey noise moves nothing and a white band leaves the tint whole: red of brightness 0.299 turns to
    // (0.2, 0.9, 1) * 0.499, mixed in at 0.8; black to (0.2, 0.9, 1) * 0.2.
    auto feature = std::make_shared<HologramBlockRenderFeature>();
    feature->_set._noiseTex = std::make_shared<Texture>(Bitmap(4, 4, {128, 128, 128}));
    feature->_set._effectTex = std::make_shared<Texture>(Bitmap(4, 4, {255, 255, 255}));
    RenderPipeline::addFeature(feature);
    save("hologram");
    EXPECT_THAT(at(0.25f, 0.5f), IsRgb(71, 92, 102));
    EXPECT_THAT(Engine::capture().at(10, 10), IsRgb(8, 37, 41));
    EXPECT_EQ(feature->m_ScriptablePass->holoMat->mainTextureOffset(), Vec2(0.6f));

    RenderPipeline::removeFeature(feature.get());
    EXPECT_THAT(at(0.25f, 0.5f), IsRgb(255, 0, 0));
}

}  // namespace
}  // namespace cb
