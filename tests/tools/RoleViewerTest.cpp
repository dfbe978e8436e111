/*
 * Drives the role viewer through queued touches, mouse buttons and typed fields, then checks the
 * role's transform, the inspector's texts and the line that saving puts on the clipboard. `SetUp`
 * takes the scene and its pictures from the repository's own content, so the tests see the scene
 * as it ships. The helpers reach objects by their scene paths, and `click` and `drag` run the
 * frames that deliver what they queue, so a test can check the outcome right after them.
 */
#include "app/Application.h"
#include "engine/core/Files.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextField.h"
#include "support/AppFixture.h"
#include "tools/viewer/GameManager.h"
#include "tools/viewer/InspectorController.h"
#include "tools/viewer/RoleController.h"

namespace cb {
namespace {

/// The role viewer's scene, with its two roles: a car whose body is its part "rotate", and a slime without one.
class RoleViewerTest : public AppFixture {
protected:
    void SetUp() override {
        for (const char* file :
             {"resources/Scenes/RoleViewer.template", "resources/tools/rover.svg", "resources/tools/slime.svg"}) {
            addFile(file, readFile(std::string(SOURCE_DIR "/content/") + file).value());
        }
        boot();
        Application::loadScene("RoleViewer");
        frames(2);
    }

    /// Inactive objects too.
    static SceneObject& find(std::string_view path) {
        // Splits off the last name, as `findChild` looks that one up under a parent that
        // `Scene::find` gives: "uiRoot/roleList/entry" becomes "uiRoot/roleList" and "entry". A
        // path without a slash goes to `Scene::find` alone.
        const size_t slash = path.rfind('/');
        SceneObject* parent = slash == std::string_view::npos ? nullptr : Scene::find(path.substr(0, slash));
        SceneObject* object = parent ? parent->findChild(path.substr(slash + 1)) : Scene::find(path);
        if (!object) throw std::runtime_error("no " + std::string(path));
        return *object;
    }

    static Vec2 screenPointOf(std::string_view path) {
        SceneObject& object = find(path);
        const Camera* camera = Scene::find("UICamera")->getComponent<Camera>();
        return camera->worldToScreenPoint(object.position());
    }

    static void click(std::string_view path) {
        // Taken once, so that the release lands where the press did even if the press moves the
        // object.
        const Vec2 point = screenPointOf(path);
        Input::queueTouch(TouchPhase::Began, point);
        frames();
        Input::queueTouch(TouchPhase::Ended, point);
        frames();
    }

    /// Presses on the empty stage, moves past the drag threshold, then by `by` pixels.
    static void drag(MouseButton button, Vec2 by) {
        const Vec2 start(100, 500);
        // The way to the threshold does not count as dragging: a drag by (100, 0) also goes up by
        // the threshold first, yet the tests find the role moved by 100 pixels in x and 0 in y.
        const Vec2 pastThreshold = start + Vec2(0, EventSystem::dragThreshold);
        Input::queueMouseButton(button, true, start);
        frames();
        for (Vec2 point : {pastThreshold, pastThreshold + by}) {
            Input::queueMouseMove(point);
            frames();
        }
        Input::queueMouseButton(button, false, pastThreshold + by);
        frames();
    }

    // Setting the text is not the end of an edit, so the handler is called by hand. It gets the
    // text that the field holds by then, not the argument.
    static void type(std::string_view field, std::string_view text) {
        auto* input = find(std::string("uiRoot/inspector/") + std::string(field)).getComponent<TextField>();
        input->setText(text);
        input->onEndEdit(input->text());
    }

    static std::string shown(std::string_view field) {
        return find(std::string("uiRoot/inspector/") + std::string(field)).getComponent<TextField>()->text();
    }

    // Null until a role is chosen. Fetch it again after choosing another, because the old object
    // is replaced.
    static SceneObject* role() {
        return GameManager::Instance && GameManager::Instance->role ? &GameManager::Instance->role->object() : nullptr;
    }

    static std::string save() {
        click("uiRoot/inspector/save");
        return Clipboard::text();
    }
};

TEST_F(RoleViewerTest, TheListHasAButtonForEachRoleAndTheCoverIsGone) {
    EXPECT_FALSE(find("uiRoot/mask").activeSelf());
    EXPECT_FALSE(find("uiRoot/roleList/entry").activeSelf());
    EXPECT_TRUE(find("uiRoot/roleList/car_rover").activeSelf());
    EXPECT_TRUE(find("uiRoot/roleList/monster_slime").activeSelf());
    EXPECT_EQ(role(), nullptr);
}

TEST_F(RoleViewerTest, ChoosingARoleShowsItOnTheUiLayerAtItsStartPlacement) {
    click("uiRoot/roleList/car_rover");
    SceneObject* car = role();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->parent(), Scene::find("uimodel3dctn"));
    EXPECT_EQ(find("uimodel3dctn/car_rover/rotate").layer(), Layers::ui);
    EXPECT_EQ(car->localPosition(), Vec3(0, 0, 1));
    EXPECT_EQ((std::vector<std::string>{shown("posX"), shown("posY"), shown("scale"), shown("roteY")}),
              (std::vector<std::string>{"0", "0", "1", "0"}));

    // The same button again keeps the role; another replaces it, back at the start.
    car->setLocalPosition({2, 2, 2});
    click("uiRoot/roleList/car_rover");
    EXPECT_EQ(role(), car);
    click("uiRoot/roleList/monster_slime");
    frames();
    EXPECT_EQ(Scene::find("uimodel3dctn/car_rover"), nullptr);
    ASSERT_NE(role(), nullptr);
    EXPECT_EQ(role()->name(), "monster_slime");
    EXPECT_EQ(role()->localPosition(), Vec3(0, 0, 1));
}

TEST_F(RoleViewerTest, ALeftDragMovesTheRoleAndSaveCopiesThePlacementLine) {
    click("uiRoot/roleList/car_rover");
    drag(MouseButton::Left, {100, 0});
    // 100 pixels at 0.003 units each; the scale is 1 and nothing is turned.
    EXPECT_NEAR(role()->localPosition().x, 0.3f, 1e-6f);
    EXPECT_EQ(shown("posX"), "0.3");
    // The order is x, y and scale in ten-thousandths, then the three angles in whole degrees: 0.3
    // gives 3000 and a scale of 1 gives 10000.
    EXPECT_EQ(save(), "3000;0;10000;0;0;0;");
    EXPECT_TRUE(find("uiRoot/inspector/tip").activeSelf());
    // The tip stays for about a second, and 61 frames of 1/60 s are just past it.
    frames(61);
    EXPECT_FALSE(find("uiRoot/inspector/tip").activeSelf());
}

TEST_F(RoleViewerTest, ARightDragTurnsTheTurningPartAndTypedAnglesTurnTheRole) {
    click("uiRoot/roleList/car_rover");
    drag(MouseButton::Right, {10, 0});
    // 10 pixels at -0.3 degrees each, about y, read back within [0, 360).
    SceneObject& part = find("uimodel3dctn/car_rover/rotate");
    EXPECT_NEAR(part.localEulerAngles().y, 357, 1e-3f);
    // The drag leaves the role itself unturned, although the field and the saved line show the
    // part's angle.
    EXPECT_EQ(role()->localEulerAngles(), Vec3());
    EXPECT_EQ(shown("roteY"), "357");
    EXPECT_EQ(save(), "0;0;10000;0;357;0;");

    // The typed angle goes to the role and the part keeps its own, so the two add up on screen: 90
    // + 357 = 447, which is 87 degrees.
    type("roteY", "90");
    EXPECT_NEAR(role()->localEulerAngles().y, 90, 1e-3f);
    EXPECT_NEAR(part.localEulerAngles().y, 357, 1e-3f);
}

TEST_F(RoleViewerTest, TypedValuesAreSavedInTenThousandthsAndWholeDegreesHalfToEven) {
    click("uiRoot/roleList/monster_slime");
    type("posX", "0.25");
    type("posY", "-0.5");
    type("scale", "1.5");
    type("roteX", "0");
    type("roteY", "179.5");
    type("roteZ", "2.5");
    // The depth keeps its starting value of 1, as none of the typed fields sets it.
    EXPECT_EQ(role()->localPosition(), Vec3(0.25f, -0.5f, 1));
    EXPECT_EQ(role()->localScale(), Vec3(1.5f));
    // 179.5 goes up to 180 but 2.5 goes down to 2, the even neighbour in both cases; rounding
    // halves up would give 3.
    EXPECT_EQ(save(), "2500;-5000;15000;0;180;2;");

    // Text that is no number counts as 0.
    type("posX", "left");
    EXPECT_EQ(role()->localPosition().x, 0);
    // The other numbers are those typed before, so bad text in one field leaves the rest of the
    // placement alone.
    EXPECT_EQ(save(), "0;-5000;15000;0;180;2;");
}

}  // namespace
}  // namespace cb
