#include <cmath>

#include "app/Application.h"
#include "engine/core/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "support/AppFixture.h"
#include "tools/test/CameraController.h"
#include "tools/test/TestDrawSprite.h"

namespace cb {
namespace {

/// The test scene: a perspective camera 10 units from the origin, a field of icons, and a touch surface.
class TestComponentsTest : public AppFixture {
protected:
    void SetUp() override {
        addFile("resources/Scenes/TestComponents.template",
                readFile(SOURCE_DIR "/content/resources/Scenes/TestComponents.template").value());
        const std::string icons = "bundles/img_itemicon/Assets/Images/itemicon/";
        for (const char* file : {"itemicon.spriteatlas", "images.json", "item_icon_11.svg"}) {
            addFile(icons + file, readFile(SOURCE_DIR "/content/" + icons + file).value());
        }
        boot();
        Application::loadScene("TestComponents");
        frames(2);
        orbit = Scene::find("uiRoot/touchArea")->getComponent<CameraController>();
        camera = &Camera::main()->object();
    }

    void press(UiEventType type, float x) {
        UiEvent event;
        event.position = {x, 300};
        orbit->handle(type, event);
    }

    CameraController* orbit = nullptr;
    SceneObject* camera = nullptr;
};

TEST_F(TestComponentsTest, TheStartGivesEveryAspectTheSameHorizontalFieldOfView) {
    const Camera& main = *Camera::main();
    const float expected = 2 * std::atan(0.32526773f / main.aspect()) * radiansToDegrees;
    EXPECT_NEAR(main.fieldOfView, expected, 1e-4f);
    // Half the horizontal view's tangent: the width the camera sees at one unit, halved.
    EXPECT_NEAR(std::tan(main.fieldOfView * degreesToRadians / 2) * main.aspect(), 0.32526773f, 1e-6f);
    EXPECT_NEAR(2 * std::atan(0.32526773f) * radiansToDegrees, CameraController::DEFAULT_FOV, 1e-4f);
    EXPECT_FLOAT_EQ(orbit->_initFiled, 10);
}

TEST_F(TestComponentsTest, SmallDragsAddUpUntilTheyTurnTheCameraByMoreThanATenthOfADegree) {
    press(UiEventType::PointerDown, 100);
    // 0.5 pixels is 0.0625 degrees: nothing yet, and the press stays where it was.
    press(UiEventType::Drag, 100.5f);
    EXPECT_EQ(camera->position(), Vec3(0, 0, -10));
    // One pixel from the press is 0.125 degrees about the vertical axis through the origin.
    press(UiEventType::Drag, 101);
    const float turned = 0.125f * degreesToRadians;
    EXPECT_NEAR(camera->position().x, -10 * std::sin(turned), 1e-5f);
    EXPECT_NEAR(glm::length(camera->position()), 10, 1e-4f);
    press(UiEventType::PointerUp, 101);
    const Vec3 placed = camera->position();
    press(UiEventType::Drag, 200);
    EXPECT_EQ(camera->position(), placed);
}

TEST_F(TestComponentsTest, ZoomingStaysWithinItsLimitsOfTheStartDistance) {
    // From 10 units: 40 at the farthest. Each change goes on from the last.
    const std::vector<std::pair<float, float>> cases = {{5, 15}, {-7, 8}, {50, 40}, {-15, 25}};
    for (const auto& [change, distance] : cases) {
        orbit->moveCameraField(change);
        EXPECT_NEAR(camera->position().z, -distance, 1e-4f) << "after " << change;
    }
}

TEST_F(TestComponentsTest, TheIconFieldComesOutTheSameOnEveryRun) {
    auto* field = Scene::find("sprites")->getComponent<TestDrawSprite>();
    ASSERT_NE(field->tempMesh, nullptr);
    const Mesh first = *field->tempMesh;
    EXPECT_GE(first.vertices.size(), 4u * 3000u);
    EXPECT_EQ(countLogged("__costTimebbb:"), 1);
    field->testDraw();
    EXPECT_EQ(field->tempMesh->vertices, first.vertices);
    EXPECT_EQ(field->tempMesh->colors, first.colors);
    frames(3);
    EXPECT_GE(field->updateCount, 3);
}

}  // namespace
}  // namespace cb
