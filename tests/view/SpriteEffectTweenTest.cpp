/*
 * Runs shader effects on one material by tweening its float parameters, and reads them back after
 * a counted number of frames. Starting an effect turns on its shader keyword, frames move the
 * values, and a disable or reset call turns the keyword off. The shader itself is cached
 * statically and dropped when the game is torn down.
 */
#include "engine/render/Material.h"
#include "view/ViewFixture.h"
#include "view/color/AllInOneTools.h"
#include "view/color/ShaderParamsValueTweenData.h"
#include "view/color/ShaderTools.h"

namespace cb {
namespace {

/// A second is 60 frames.
class SpriteEffectTweenTest : public ViewFixture {
protected:
    void SetUp() override {
        // The base comes first, as creating the material needs a running application.
        ViewFixture::SetUp();
        material = AllInOneTools::CreateAllInOneMaterial();
    }

    std::shared_ptr<Material> material;
};

TEST_F(SpriteEffectTweenTest, TwistTweensOnlyWhatHasAnEndAndStartsFromTheMaterialWhereAsked) {
    // The shader's defaults: amount 0, centre (0.5, 0.5), radius 0.75.
    material->setFloat(AllInOneTools::twistCenterX, 0.2f);
    // Four starts come first, then four ends, with -1 for none. The radius alone has an end here,
    // so half a second takes it midway from 0.25 to 0.75.
    AllInOneTools::tweenToTwist(material, -1, -1, -1, 0.25f, -1, -1, -1, 0.75f, 1, {}, 0, Ease::Linear);
    EXPECT_TRUE(material->isKeywordEnabled(AllInOneTools::kind_twistuv));
    frames(30);
    EXPECT_NEAR(material->getFloat(AllInOneTools::twistRadius), 0.5f, 0.02f);
    EXPECT_EQ(material->getFloat(AllInOneTools::twistAmount), 0);
    EXPECT_EQ(material->getFloat(AllInOneTools::twistCenterX), 0.2f);

    // The amount runs from 1 to 0. Centre x has an end of 0.6 but no start, so it leaves from the
    // material's 0.2 and is at 0.4 halfway.
    AllInOneTools::tweenToTwist(material, 1, -1, -1, -1, 0, 0.6f, -1, -1, 1, {}, 0, Ease::Linear);
    frames(30);
    EXPECT_NEAR(material->getFloat(AllInOneTools::twistAmount), 0.5f, 0.02f);
    EXPECT_NEAR(material->getFloat(AllInOneTools::twistCenterX), 0.4f, 0.01f) << "from 0.2, its value";
    AllInOneTools::disableTwist(*material);
    EXPECT_FALSE(material->isKeywordEnabled(AllInOneTools::kind_twistuv));
}

TEST_F(SpriteEffectTweenTest, AShineOfThreeCyclesSweepsForwardAndBackOnceAndCallsBack) {
    int ended = 0;
    // Each sweep takes half a second, 30 frames. Frame 15 is midway forward and frame 45 midway
    // back; the callback has come by frame 65, while a third sweep would last until 90.
    AllInOneTools::tweenToShine(
        material, 3, 0.5f, [&] { ++ended; }, 0, Ease::Linear);
    EXPECT_TRUE(material->isKeywordEnabled(AllInOneTools::kind_shine));
    frames(15);
    EXPECT_NEAR(material->getFloat(AllInOneTools::shinePosition), 0.5f, 0.04f);
    frames(30);
    EXPECT_NEAR(material->getFloat(AllInOneTools::shinePosition), 0.5f, 0.04f) << "on its way back";
    EXPECT_EQ(ended, 0);
    frames(20);
    EXPECT_EQ(ended, 1);

    AllInOneTools::resetTweenToShine(*material);
    EXPECT_EQ(material->getFloat(AllInOneTools::shinePosition), 0);
    EXPECT_FALSE(material->isKeywordEnabled(AllInOneTools::kind_shine));
}

TEST_F(SpriteEffectTweenTest, GrassSwaysByHandFromJustPastOneSideToTheOther) {
    AllInOneTools::tweenToGrass(material, 0, 1, {}, 0, Ease::Linear);
    EXPECT_TRUE(material->isKeywordEnabled(AllInOneTools::kind_wind));
    EXPECT_TRUE(material->isKeywordEnabled(AllInOneTools::kind_manualWind));
    // One frame covers about 0.03 of the way from -1.01 to 1, within the tolerance.
    frames(1);
    EXPECT_NEAR(material->getFloat(AllInOneTools::manualGrassAnimation), -1.01f, 0.05f);
    frames(59);
    EXPECT_NEAR(material->getFloat(AllInOneTools::manualGrassAnimation), 1, 0.05f);
    frames(600);
    EXPECT_NE(material->getFloat(AllInOneTools::manualGrassAnimation), 0) << "still swaying";
    // The sway does not end by itself, so its tween is cleared here.
    ShaderTools::clearMatShaderTween(material.get());
}

TEST_F(SpriteEffectTweenTest, TheShaderIsLookedUpAgainAfterARestart) {
    EXPECT_EQ(material->shader(), AllInOneTools::cacheAllInOneShaderName);
    // Drops the cached shader, so the next material has to find it by name.
    ShaderTools::onGameDestory();
    EXPECT_EQ(AllInOneTools::cacheAllInOneShaderName, nullptr);
    EXPECT_EQ(AllInOneTools::CreateAllInOneMaterial()->shader()->name, ShaderNames::spriteEffects);
}

}  // namespace
}  // namespace cb
