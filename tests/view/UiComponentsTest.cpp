/*
 * Exercises small UI and collider components in a running scene. For event passing, full-screen
 * layers are stacked and each notes what reaches it, so a tap or a direct call leaves an ordered
 * trace in one shared list. Mask, sprite and language components are checked through the image or
 * material they change. The collider tests place shapes, step the physics and compare names or
 * delegate calls.
 */
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/config/ConfigManager.h"
#include "view/ViewFixture.h"
#include "view/colliders/ColliderListenerExpand.h"
#include "view/colliders/ColliderTools.h"
#include "view/ui/LanguageExpand.h"
#include "view/ui/MaskExpand.h"
#include "view/ui/PassMouseEvent.h"
#include "view/ui/SpriteSwitch.h"

namespace cb {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

/// Full-screen UI layers, each later one on top, that note which events reach them.
class UiComponentsTest : public ViewFixture {
protected:
    std::vector<std::string> reached;

    // Creates a layer that covers the UI root. Without notes it has no trigger, so it can block or
    // pass an event but leaves no trace in the list.
    SceneObject& layer(const std::string& name, bool notes = true) {
        SceneObject& object = Scene::create(name, uiRoot());
        object.setLayer(uiRoot()->layer());
        auto& frame = object.addComponent<RectTransform>();
        // Anchors at opposite corners with no size delta stretch the layer over its whole parent.
        frame.setAnchorMin({0, 0});
        frame.setAnchorMax({1, 1});
        frame.setSizeDelta({0, 0});
        object.addComponent<Image>();
        if (!notes) return object;
        auto& trigger = object.addComponent<EventTrigger>();
        for (UiEventType type : {UiEventType::PointerDown, UiEventType::Submit, UiEventType::PointerClick}) {
            // The callback outlives this call, so it holds the name and type by value. An entry
            // reads as the name, a colon and the type's number.
            trigger.entries.push_back(
                {type, [this, name, type](UiEvent&) { reached.push_back(name + ":" + std::to_string(int(type))); }});
        }
        return object;
    }

    /// A tap at the centre; returns who received the press.
    std::vector<std::string> pressesAfterTap() {
        // Entries of an earlier tap would otherwise count again.
        reached.clear();
        tap();
        std::vector<std::string> presses;
        for (const std::string& entry : reached) {
            // A tap also leaves submit and click entries; keeping the press alone gives one entry
            // per delivery.
            if (entry.ends_with(":" + std::to_string(int(UiEventType::PointerDown)))) {
                presses.push_back(entry.substr(0, entry.find(':')));
            }
        }
        return presses;
    }
};

TEST_F(UiComponentsTest, PassMouseEventHandsAnEventToAsManyObjectsBelowAsItsCount) {
    // Created in reverse, so that "a" lies directly below the top layer and "c" at the bottom.
    for (const char* name : {"c", "b", "a"}) layer(name);
    auto& pass = layer("top", false).addComponent<PassMouseEvent>();
    frames();
    // A count of 5 with three objects below reaches those three and stops.
    const std::vector<std::pair<int, std::vector<std::string>>> cases = {
        {0, {}}, {1, {"a"}}, {2, {"a", "b"}}, {5, {"a", "b", "c"}}};
    for (const auto& [count, receivers] : cases) {
        pass.setPassCount(count);
        EXPECT_THAT(pressesAfterTap(), ElementsAreArray(receivers)) << "count " << count;
    }
}

TEST_F(UiComponentsTest, TwoPassThroughLayersReachEachObjectOnceAndKeepSubmitApartFromClick) {
    layer("floor");
    layer("middle").addComponent<PassMouseEvent>().setPassCount(1);
    layer("top", false).addComponent<PassMouseEvent>().setPassCount(1);
    frames();
    // The top hands the press to the middle, which skips the top without counting it and reaches the floor.
    EXPECT_THAT(pressesAfterTap(), ElementsAre("middle", "floor"));
    // Picks one layer's entries; the colon keeps a name from matching a longer one that starts
    // with it.
    const auto events = [&](const std::string& name) {
        std::vector<std::string> own;
        for (const std::string& entry : reached) {
            if (entry.starts_with(name + ":")) own.push_back(entry);
        }
        return own;
    };
    const auto id = [](UiEventType type) { return std::to_string(int(type)); };
    // Exactly three entries in this order: a second delivery, or a submit handed on as a click,
    // would show up here.
    EXPECT_THAT(events("floor"),
                ElementsAre("floor:" + id(UiEventType::PointerDown), "floor:" + id(UiEventType::Submit),
                            "floor:" + id(UiEventType::PointerClick)));
}

TEST_F(UiComponentsTest, AMaskHoleIsInRangeStrictlyForARectangleAndUpToItsRadiusForACircle) {
    SceneObject& cover = layer("cover");
    auto& mask = cover.addComponent<MaskExpand>();
    frames();
    const Camera* camera = uiRoot()->getComponent<Canvas>()->viewCamera();
    // Takes a point in the cover's own coordinates through world space to the screen, where
    // pointer events live. A canvas without a camera uses its world coordinates as screen
    // positions.
    const auto pointerAt = [&](Vec2 local) {
        UiEvent event;
        const Vec3 world = cover.transformPoint({local, 0});
        event.position = camera ? Vec2(camera->worldToScreenPoint(world)) : Vec2(world);
        return mask.IsInRange(event);
    };
    // A hole of 200 by 100 at the centre reaches 100 and 50 units from it. The edge itself is
    // outside, so 99 is in range and 100 is not.
    mask.SetTarget(0, 0, 200, 100, 1, 0, -1, -1, -1);
    EXPECT_TRUE(pointerAt({99, 0}));
    EXPECT_FALSE(pointerAt({100, 0}));
    EXPECT_TRUE(pointerAt({0, 49}));
    EXPECT_FALSE(pointerAt({0, 50}));
    EXPECT_TRUE(mask.material->isKeywordEnabled("_MASKMODE_RECTANGLE"));
    EXPECT_EQ(mask.material->getVector("_RectangleSize"), Vec4(100, 50, 0, 0));

    // Drawn round although the shape given is 1; the range follows what is drawn.
    mask.SetTarget(10, 0, 200, 100, 1, 0, 0, -1, -1);
    EXPECT_EQ(mask.material->getFloat("_MaskMode"), 1);
    EXPECT_TRUE(mask.material->isKeywordEnabled("_MASKMODE_ROUND"));
    // The keyword of the earlier rectangle must be off, or both shapes would be enabled on the
    // material.
    EXPECT_FALSE(mask.material->isKeywordEnabled("_MASKMODE_RECTANGLE"));
    // The radius is half the width of 200. With the centre at x 10 the edge is at 110, which still
    // counts as inside, unlike a rectangle's edge.
    EXPECT_EQ(mask.material->getFloat("_Radius"), 100);
    EXPECT_TRUE(pointerAt({110, 0}));
    EXPECT_FALSE(pointerAt({110.5f, 0}));
    EXPECT_EQ(cover.getComponent<Image>()->material(), mask.material);
}

TEST_F(UiComponentsTest, AMaskPassesEventsByItsPassType) {
    layer("floor");
    // Made after the floor, so it lies above it and is met first.
    layer("ground");
    SceneObject& cover = layer("cover");
    auto& mask = cover.addComponent<MaskExpand>();
    frames();
    const std::vector<std::pair<int, std::vector<std::string>>> cases = {
        {0, {"ground", "floor"}}, {1, {"ground"}}, {2, {}}};
    for (const auto& [passType, receivers] : cases) {
        // The sixth argument is the pass type: 0 reaches everything below, 1 the nearest object
        // and 2 nothing.
        mask.SetTarget(0, 0, 10, 10, 0, passType, -1, -1, -1);
        UiEvent event;
        event.position = screenCenter();
        // The cover has a trigger too and lies under the same point; naming it as the hit object
        // lets the mask leave it out, so "cover" must not appear in the names.
        event.hit = &cover;
        reached.clear();
        mask.PassEvent(event, UiEventType::PointerDown);
        std::vector<std::string> names;
        for (const std::string& entry : reached) names.push_back(entry.substr(0, entry.find(':')));
        EXPECT_THAT(names, ElementsAreArray(receivers)) << "pass type " << passType;
    }
}

TEST_F(UiComponentsTest, ASpriteSwitchOutOfRangeSaysSoAndKeepsItsSprite) {
    SceneObject& icon = layer("icon");
    auto& image = *icon.getComponent<Image>();
    auto& switcher = icon.addComponent<SpriteSwitch>();
    // With no sprites set, even index 0 has nothing to show and is logged.
    switcher.SwitchState(0, false);
    EXPECT_EQ(countLogged("SpriteSwitch:没有设置Sprites"), 1);
    const auto sprite = atlas()->sprites.valueOr(atlas()->sprites.begin()->first);
    // The same sprite three times is enough, as the test tells a set image from an empty one.
    switcher.sprites = {sprite, sprite, sprite};
    // Valid indices are 0 to 2, so this is one past the end and the next call one before the
    // start.
    switcher.SwitchState(3, false);
    switcher.SwitchState(-1, false);
    EXPECT_EQ(countLogged("SpriteSwitch:index超出范围:3"), 1);
    EXPECT_EQ(countLogged("SpriteSwitch:index超出范围:-1"), 1);
    EXPECT_EQ(image.sprite, nullptr);
    switcher.SwitchState(2, false);
    EXPECT_EQ(image.sprite, sprite);
}

TEST_F(UiComponentsTest, ALanguageImageShowsThePictureOfTheLanguageEachTimeItIsEnabled) {
    std::vector<std::shared_ptr<Sprite>> pictures;
    for (const auto& [name, sprite] : atlas()->sprites) pictures.push_back(sprite);
    // Stops here if the atlas has too few sprites, as two are indexed below.
    ASSERT_GE(pictures.size(), 2u);
    SceneObject& sign = layer("sign", false);
    auto& image = *sign.getComponent<Image>();
    // Inactive while the component is added, so that its first enabling comes after the picture
    // list and the language are set.
    sign.setActive(false);
    auto& language = sign.addComponent<LanguageExpand>();
    language.spriteList = {pictures[0], pictures[1]};
    // The index is static and shared with other tests, so it is put back at the end.
    const int was = ConfigManager::languageIndex;
    // The last index has no picture: the one shown stays.
    for (const auto& [index, shown] :
         std::vector<std::pair<int, std::shared_ptr<Sprite>>>{{1, pictures[1]}, {0, pictures[0]}, {2, pictures[0]}}) {
        ConfigManager::languageIndex = index;
        sign.setActive(true);
        EXPECT_EQ(image.sprite, shown) << "language " << index;
        sign.setActive(false);
    }
    ConfigManager::languageIndex = was;
}

// Names are ranked by the code of their last character. "bx" beats "c9" because x comes after the
// digits, an empty name ranks lowest, and on a tie, as with "b2" and "c2", the one met first wins.
TEST_F(UiComponentsTest, TheTopmostColliderNameIsTheOneEndingInTheHighestCharacter) {
    // Names in the order that the ray meets them: all cover the point, the one made last first.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"a0", "b2", "c2"}, "b2"}, {{"a1", "b3"}, "b3"}, {{"a3", "b1"}, "a3"}, {{"a0", "b0"}, "a0"},
        {{"a1", "bx", "c9"}, "bx"}, {{"", "b0"}, "b0"},   {{"only"}, "only"},
    };
    // The lookup takes screen coordinates, so the world origin is converted first.
    const Vec3 origin = Camera::main()->worldToScreenPoint({0, 0, 0});
    for (const auto& [names, expected] : cases) {
        SceneObject& holder = Scene::create("holder");
        // The ray meets the newest collider first, so the names are created from last to first.
        for (auto name = names.rbegin(); name != names.rend(); ++name) {
            Scene::create(*name, &holder).addComponent<BoxCollider2D>();
        }
        // A step of no time brings the new colliders into the physics world without moving them.
        Physics2D::simulate(0);
        std::vector<std::string> order;
        for (const RayHit2D& hit : Physics2D::raycastAll({0, 0}, {0, 0}))
            order.push_back(hit.collider->object().name());
        // The tie cases mean nothing if the ray meets the colliders in another order, so this ends
        // the test.
        ASSERT_EQ(order, names) << "the ray meets them in another order";
        EXPECT_EQ(ColliderTools::GetRayCastHitName(origin.x, origin.y, origin.z), expected);
        holder.destroy();
        // Lets the destruction take effect, or these colliders would still cover the point in the
        // next case.
        frames();
    }
    // With every holder gone the ray hits nothing, which gives an empty name.
    EXPECT_EQ(ColliderTools::GetRayCastHitName(origin.x, origin.y, origin.z), "");
}

TEST_F(UiComponentsTest, AColliderListenerHandsOnTriggerEventsUntilItsDelegatesAreDropped) {
    SceneObject& sensor = Scene::create("sensor");
    sensor.addComponent<BoxCollider3D>().isTrigger = true;
    auto& listener = sensor.addComponent<ColliderListenerExpand>();
    SceneObject& visitor = Scene::create("visitor");
    visitor.setPosition({5, 0, 0});
    auto& other = visitor.addComponent<SphereCollider3D>();
    std::vector<std::string> heard;
    // Makes a delegate that notes its event and whether the collider passed is the visitor. It
    // refers to locals of this test, so it must not be called after the test returns.
    const auto note = [&](const char* what) {
        return ColliderDelege([&heard, &other, what](Collider3D* collider) {
            heard.push_back(std::string(what) + (collider == &other ? " visitor" : " ?"));
        });
    };
    listener.onTriggerEnter = note("enter");
    listener.onTriggerStay = note("stay");
    listener.onTriggerExit = note("exit");
    // The four steps are outside, in, still in and out again: no event, then enter, stay and exit.
    for (float x : {5.0f, 0.0f, 0.0f, 5.0f}) {
        visitor.setPosition({x, 0, 0});
        Physics3D::step();
    }
    EXPECT_THAT(heard, ElementsAre("enter visitor", "stay visitor", "exit visitor"));
    listener.destoryDelegate();
    heard.clear();
    // Moves the visitor in again, which would be an enter if a delegate were left.
    visitor.setPosition({0, 0, 0});
    Physics3D::step();
    EXPECT_THAT(heard, IsEmpty());
}

}  // namespace
}  // namespace cb
