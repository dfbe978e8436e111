/*
 * Shows 3D models through textures that UI panels can display, and checks how the manager shares,
 * places and releases them. ShowModel files a model under a tag and returns its render texture,
 * and RemoveModel gives up one use of that tag. The tests read the manager's static table between
 * these calls, so each one removes its tags again before it ends. The last test follows the
 * texture through a RawImage to the pixels of the captured screen.
 */
#include <gmock/gmock.h>

#include "battle/BattleFixture.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/presentation/ModelToUIManager.h"
#include "engine/Engine.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RawImage.h"
#include "view/animation/AnimationManager.h"

namespace cb {
namespace {

using Model = ModelToUIManager::ModelUI;

/// A white disc of 40 pixels, half a unit below its camera and 2 units in front.
class ModelToUITest : public BattleFixture {
protected:
    void addOwnContent() override {
        addModel("Role", "portrait_test", R"({"children": [{"name": "model", "children": [
            {"name": "disc", "components": [{"type": "SpriteRenderer", "sprite": "Assets/Images/dot.png"},
                {"type": "ClipPlayer", "clips": "Assets/Model3d/Role/Parts/portrait_test.clips", "playOnEnable": false}]}]}]})");
        addFile("bundles/m_role/Assets/Model3d/Role/Parts/portrait_test.clips",
                R"({"idle": {"length": 2, "objects": {"": {"angle": [[0, 0], [2, 10]]}}},
                    "attack": {"length": 1, "objects": {"": {"angle": [[0, 0], [1, 90]]}}}})");
    }

    static constexpr const char* portrait =
        R"({"name": "portrait_test", "body": "0", "shortPath": "Role", "pos": [0, -5000, 20000],
            "rotate": [0, 0, 0], "width": 0, "height": 0})";

    // The tag must be in the table: the result of the lookup is dereferenced unchecked.
    static Model& shown(const char* tag) { return **ModelToUIManager::dic_model.find(tag); }
};

TEST_F(ModelToUITest, ATagSharesOneModelUntilItsLastUserLetsGo) {
    const auto texture = ModelToUIManager::ShowModel(portrait, "hero");
    // The tag alone decides what is shared. The second description names another model, yet the
    // call returns the first texture and only raises the count.
    EXPECT_EQ(ModelToUIManager::ShowModel(R"({"name": "other"})", "hero"), texture);
    EXPECT_EQ(shown("hero").usingCount, 2);
    EXPECT_EQ(texture->size(), Vec2(350, 500));

    const Vec3 stage = shown("hero").camera->object().position();
    // The index is static and keeps counting across tests, so the expected x is computed from it.
    // Each stage stands 50 units further along x than the one before.
    EXPECT_EQ(stage, Vec3(1000 + 50 * (Model::index - 1), 0, 0));
    const Vec3 model = shown("hero").obj->worldPosition();
    // Positions in the description are in ten-thousandths of a unit: -5000 becomes 0.5 down and
    // 20000 becomes 2 ahead of the camera.
    EXPECT_NEAR(model.y - stage.y, -0.5f, 1e-5f);
    EXPECT_NEAR(model.z - stage.z, 2, 1e-5f);

    ModelToUIManager::RemoveModel("hero");
    ASSERT_TRUE(ModelToUIManager::dic_model.find("hero"));
    ModelToUIManager::RemoveModel("hero");
    EXPECT_FALSE(ModelToUIManager::dic_model.find("hero"));
    // Removing a tag that is already gone does nothing.
    ModelToUIManager::RemoveModel("hero");

    ModelToUIManager::ShowModel(portrait, "next");
    // A released stage's place is not handed out again: the next model still moves on by 50.
    EXPECT_EQ(shown("next").camera->object().position().x, stage.x + 50);
    ModelToUIManager::RemoveModel("next");
}

TEST_F(ModelToUITest, SidesAreBoundedAndAnActionPlaysBeforeTheIdleLoop) {
    ModelToUIManager::ShowModel(
        R"({"name": "portrait_test", "body": "0", "shortPath": "Role", "width": 100000, "height": -3, "rotate": [0, 90, 0],
            "animation": "attack"})",
        "boss");
    // Too large a width is cut to the largest bitmap side and a negative height is raised to 1.
    // The two errors expected below match the two corrected sides.
    EXPECT_EQ(shown("boss").renderTexture->size(), Vec2(Bitmap::maxSide, 1));
    EXPECT_THAT(takeErrors(), testing::SizeIs(2));
    EXPECT_NEAR(shown("boss").obj->__cobject->eulerAngles().y, 90, 1e-3f);
    const auto* chain = AnimationManager::Instance().sequenceOf(shown("boss").obj->aniComp());
    ASSERT_TRUE(chain);
    ASSERT_EQ(chain->size(), 2u);
    EXPECT_EQ(chain->front().name, "attack");
    EXPECT_EQ(chain->back().name, "idle");
    EXPECT_TRUE(chain->back().isLoop);
    ModelToUIManager::RemoveModel("boss");
}

TEST_F(ModelToUITest, AModelIsDrawnInUiOverAClearBackground) {
    const auto texture = ModelToUIManager::ShowModel(portrait, "panel");
    SceneObject& image = ObjectTemplate(Json::parse(R"({"layer": "UI", "components": [
                             {"type": "RectTransform", "size": [350, 500]}, {"type": "RawImage"}]})"))
                             .instantiate(Scene::findRoot("uiRoot"));
    image.getComponent<RawImage>()->texture = texture;
    frames();
    Engine::screenshot(std::filesystem::temp_directory_path() / "model-in-ui.png");

    // The panel is centred on the screen. Seen from 2 units away, the disc of 0.4 units lies 0.5 units below the
    // middle: 1.25 of its own height, whatever the panel's scale on the screen.
    const Bitmap shown = Engine::capture();
    // The box starts inside out, with low past the last pixel and high at -1, so the first bright
    // pixel sets both corners. If none is found, high stays at -1 and the check after the loop
    // stops the test.
    glm::ivec2 low(shown.width(), shown.height()), high(-1);
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.at(x, y).r < 250) continue;
            low = glm::min(low, {x, y});
            high = glm::max(high, {x, y});
        }
    }
    ASSERT_GE(high.x, 0) << "no disc";
    // Adding 1 turns the last pixel's index into its far edge: pixels 10 to 13 have their middle
    // at 12.
    const Vec2 middle = Vec2(low + high + 1) / 2.0f;
    const float height = static_cast<float>(high.y - low.y + 1);
    EXPECT_NEAR(middle.x, shown.width() / 2.0f, 1.5f);
    // Rows count upwards here, so the disc below the middle has the smaller y.
    EXPECT_NEAR((shown.height() / 2.0f - middle.y) / height, 1.25f, 0.03f);
    // The disc's top edge is 0.75 of its height below the middle, so the centre pixel lies within
    // the panel but off the disc. It must match a pixel near the screen's corner.
    EXPECT_EQ(shown.at(shown.width() / 2, shown.height() / 2), shown.at(1, 1)) << "the background shows through";
    ModelToUIManager::RemoveModel("panel");
}

}  // namespace
}  // namespace cb
