/*
 * Checks how the view layer adapts to its device: window fitting, the performance level,
 * orientation reports and the camera tools. Much of that state is static, so the order of calls
 * matters: window size and device facts are set before the code that reads them runs. The camera
 * tests build a touch surface, feed touches to it and compare the noted events with where the
 * camera ends up.
 */
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/MessageManager.h"
#include "view/ViewFixture.h"
#include "view/camera/CameraTools.h"
#include "view/screen/DevicePerformanceUtil.h"
#include "view/screen/ScreenAdapterTools.h"

namespace cb {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::Pair;

TEST(ScreenAdapterTest, FitsTheDesignToTallAndWideWindows) {
    using Adapter = ScreenAdapterTools;
    // The width stays at 640 and the height follows: 640 * 2340 / 1080 rounds to 1387. Half of
    // what exceeds 1136 is the offset, 125.5.
    EXPECT_EQ(Adapter::checkScreenFixMode(1080, 2340), "fixedwidth");
    EXPECT_THAT((std::array{Adapter::width, Adapter::height, Adapter::UIOffsetY}), ElementsAre(640, 1387, 125.5f));
    // The full height of 1136 would give a width of 852, but it stops at 768. The scene is offset
    // by (852 - 768) / 2 = 42 and the UI by (768 - 640) / 2 = 64.
    EXPECT_EQ(Adapter::checkScreenFixMode(1536, 2048), "fixedheight");
    EXPECT_THAT((std::array{Adapter::width, Adapter::sceneOffsetX, Adapter::UIOffsetX}), ElementsAre(768, 42, 64));
    // A height of zero has no usable ratio, so the design height is expected back.
    EXPECT_EQ(Adapter::checkScreenFixMode(640, 0), "fixedwidth");
    EXPECT_EQ(Adapter::height, 1136);
}

TEST(DeviceRatingDeathTest, WeighsCoresClockAndGraphics) {
    // With four cores the level rises at 2150 and again at 2400. Three cores, or the listed
    // graphics vendor, hold it at 0 even at 3000, and Windows gives 3 with no other fact set.
    const std::pair<DeviceFacts, int> levels[] = {
        {{.processorCount = 4, .processorFrequency = 2149}, 0},
        {{.processorCount = 4, .processorFrequency = 2150}, 1},
        {{.processorCount = 4, .processorFrequency = 2400}, 2},
        {{.processorCount = 3, .processorFrequency = 3000}, 0},
        {{.processorCount = 8, .processorFrequency = 3000, .graphicsVendorId = 32902}, 0},
        {{.platform = Platform::Windows}, 3},
    };
    for (const auto& [facts, level] : levels) {
        // Set before the child process starts, so that it rates these facts; its exit code carries
        // the level back.
        Device::facts() = facts;
        // In a process of its own, as the level is worked out only once.
        EXPECT_EXIT(std::_Exit(DevicePerformanceUtil::GetDevicePerformanceLevel()), testing::ExitedWithCode(level), "");
    }
}

using DeviceTest = ViewFixture;

TEST_F(DeviceTest, RegisteredViewsFollowTheLevel) {
    SceneObject& view = build(R"({"children": [{"name": "low"}, {"name": "middle"}, {"name": "high"}]})");
    SceneObject& doomed = Scene::instantiate(view);
    DevicePerformanceUtil::ShowViewByPerformance(&doomed);
    DevicePerformanceUtil::ShowViewByPerformance(&view);
    // This view was registered first and is gone before the level changes, so the update has to
    // pass over it and still reach the other.
    doomed.destroy();
    frames();

    // Indexed by level; 2 and 3 both show middle and high together.
    const std::string shownByLevel[] = {"low", "middle", "middlehigh", "middlehigh"};
    for (int level = 3; level >= 0; --level) {
        DevicePerformanceUtil::SetPerformanceLevel(level);
        std::string shown;
        // Joins the names of the nodes visited, leaving out the root, so a child that is wrongly
        // shown or hidden changes the string.
        view.forEachInTree([&](SceneObject& node) { shown += &node == &view ? "" : node.name(); }, false);
        EXPECT_EQ(shown, shownByLevel[level]);
    }
}

TEST_F(DeviceTest, TurningALandscapeDeviceOverIsReportedOnce) {
    // Makes the window wider than high before the restart.
    std::swap(Screen::width, Screen::height);
    ResourceManager::Instance().restartGame();
    std::vector<int> reported;
    MessageManager::tsDelegate = [&](const std::string& event, const OptionalText&) {
        EXPECT_EQ(event, "FRAMEWORKEVENT_SCREENORIENTATION_CHANGE");
        reported.push_back(DevicePerformanceUtil::getCurScreenOrientation());
    };
    // Portrait between the two landscape sides must add no report, which leaves two values for
    // three changes.
    for (const auto orientation :
         {ScreenOrientation::LandscapeLeft, ScreenOrientation::Portrait, ScreenOrientation::LandscapeRight}) {
        Screen::orientation = orientation;
        frames(5);
    }
    // The delegate is static and captures a local by reference, so it must go before the test
    // returns.
    MessageManager::tsDelegate = nullptr;
    EXPECT_THAT(reported, ElementsAre(3, 4));
}

class CameraToolsTest : public ViewFixture {
protected:
    // Puts a large touch surface on the UI layer and notes each callback as a pair of type and
    // value. The surface is remembered so that a test can destroy it.
    void attachOrbit() {
        SceneObject& surface =
            build(R"({"layer": "UI", "components": [{"type": "RectTransform", "size": [2000, 2000]}]})", uiRoot());
        CameraTools::setTouchCtn(&surface, [this](int type, float value) { events.emplace_back(type, value); });
        lastSurface = surface;
        frames();
    }

    static SceneObject& camera() { return Camera::main()->object(); }

    std::vector<std::pair<int, float>> events;
    Handle<SceneObject> lastSurface;
};

TEST_F(CameraToolsTest, ConvertsBetweenWorldScreenAndUi) {
    frames();
    // The camera sees 20 units on 960 pixels, and the UI is 640 wide on 540 pixels.
    EXPECT_LT(glm::distance(CameraTools::WorldToScreenPos(1, 0, 0), Vec3(270 + 48, 480, 0)), 0.01f);
    // One world unit is 48 pixels, scaled by 640 / 540 to UI units.
    EXPECT_NEAR(CameraTools::WorldToUIPos(uiRoot()->getComponent<RectTransform>(), 1, 0, 0).x, 48 * 640 / 540.0f,
                0.01f);
    // 366 is 96 pixels right of the centre at 270, and 96 / 48 = 2 units.
    EXPECT_EQ(evaluate("Math.round(CameraTools.ScreenPointToWorldPos(366, 480, null, {x: 0, y: 0, z: -1}).x)"), "2");
    // This plane lies parallel to the view ray, so they do not meet and the result is the zero
    // vector.
    EXPECT_EQ(CameraTools::ScreenPointToWorldPos(366, 480, nullptr, Plane{{0, 1, 0}, 3}), Vec3());

    // The second call must not stack the UI camera twice.
    for (int i = 0; i < 2; ++i) CameraTools::adjustCameraOverlay();
    EXPECT_THAT(Camera::main()->stack, ElementsAre(Handle(CameraTools::getUICamera())));
}

TEST_F(CameraToolsTest, ASecondApplicationInTheProcessFindsItsOwnUiCamera) {
    ASSERT_NE(CameraTools::getUICamera(), nullptr);
    // Starting again replaces the scene, so a camera remembered from the first start would be the
    // wrong one.
    start();
    frames();
    const Camera* found = CameraTools::getUICamera();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(&found->object(), Scene::findRoot("UICamera"));
}

TEST_F(CameraToolsTest, ADragTurnsTheCameraAndAResetBringsItsFirstPlaceBack) {
    CameraTools::cacheCameraInitParams(Camera::main());
    attachOrbit();
    touch(TouchPhase::Began);
    // A pixel turns the camera by 0.125 degrees, so 80 give 10. The next half pixel reports
    // nothing but is not lost: at 81 the whole pixel since 80 is reported.
    for (const float x : {80.0f, 80.5f, 81.0f}) touch(TouchPhase::Moved, {x, 0});
    touch(TouchPhase::Ended, {81, 0});
    EXPECT_THAT(events, ElementsAre(Pair(1, 10), Pair(1, 0.125f), Pair(3, 0)));
    EXPECT_NEAR(camera().eulerAngles().y, 10.125f, 0.001f);

    // The camera has turned by now; a second call must keep the place stored first.
    CameraTools::cacheCameraInitParams(Camera::main());
    CameraTools::resetCamera();
    EXPECT_EQ(camera().position(), Vec3(0, 0, -100));
}

TEST_F(CameraToolsTest, APinchZoomsWithinLimitsAlsoAfterARestartTookTheOldSurface) {
    attachOrbit();
    lastSurface->destroy();
    ResourceManager::Instance().restartGame();
    frames();
    attachOrbit();

    touch(TouchPhase::Began);
    touch(TouchPhase::Began, {30, 0}, 1);
    // The fingers go from 30 to 60 pixels apart, which gives -1. The next move adds 2970 pixels,
    // -99 at that rate, but the value stops at -20 and the camera at -80.
    touch(TouchPhase::Moved, {-30, 0});
    touch(TouchPhase::Moved, {-3000, 0});
    EXPECT_THAT(events, ElementsAre(Pair(2, FloatNear(-1, 0.001f)), Pair(2, -20)));
    EXPECT_EQ(camera().position(), Vec3(0, 0, -80));
}

}  // namespace
}  // namespace cb
