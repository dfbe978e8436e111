/*
 * Drives the UI with queued touches, mouse, scroll and key events and judges it by hits, handler
 * calls and the pixels of the drawn screen. The fixture puts one root canvas on a screen of 200 by
 * 200, and add hangs elements under it, so a centred element covers 50 to 150 on both axes. Queued
 * input takes effect when a frame runs. Handlers write names into notes, whose order the tests
 * compare.
 */
#include <fmt/format.h>

#include "engine/StageFixture.h"
#include "engine/input/Input.h"
#include "engine/input/Keyboard.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "support/AllocationCounter.h"

namespace cb {
namespace {

using testing::ElementsAre;
using Type = UiEventType;

class UiTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        root = &make(R"({"components": [{"type": "Canvas"}, {"type": "UiRaycaster"}]})");
    }

    /// An object of 100 by 100 with these components, in the middle of its parent.
    SceneObject& add(std::string_view components, SceneObject* parent = nullptr) {
        return make(fmt::format(R"({{"components": [{{"type": "RectTransform"}}, {}]}})", components),
                    parent ? parent : root);
    }

    void listen(SceneObject& object, std::initializer_list<std::pair<Type, const char*>> names) {
        for (const auto& entry : names) {
            const auto note = [this, name = entry.second](UiEvent&) { notes.emplace_back(name); };
            object.getOrAddComponent<EventTrigger>().entries.push_back({entry.first, note});
        }
    }

    // One frame for each event keeps the phases apart, so a test can look at the screen between a
    // press and its release.
    static void touch(TouchPhase phase, Vec2 position) {
        Input::queueTouch(phase, position);
        frames(1);
    }

    static void swipe(Vec2 from, Vec2 to) {
        touch(TouchPhase::Began, from);
        touch(TouchPhase::Moved, to);
        touch(TouchPhase::Ended, to);
    }

    static void tap(Vec2 position) { swipe(position, position); }

    static int countPixels(Color32 color) {
        const Bitmap screen = Engine::capture();
        return static_cast<int>(std::count(screen.data(), screen.data() + screen.width() * screen.height(), color));
    }

    SceneObject* root = nullptr;
    std::vector<std::string> notes;
};

TEST_F(UiTest, AnchoredRectanglesFollowTheScreen) {
    root->getComponent<Canvas>()->referenceResolution = {400, 400};
    // The canvas is 400 units wide on 200 pixels, a scale of 0.5. The bar stretches with its
    // parent, so a size of -40 means 400 - 40 = 360. Its right end is at 380 and its lower edge at
    // 340; the child sits 10 further left, at (370, 340), which is (185, 170) in pixels.
    SceneObject& bar = make(R"({"components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                                                "pivot": [0.5, 1], "size": [-40, 60]}],
        "children": [{"position": [-10, 0], "components": [{"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0]}]}]})");
    bar.setParent(root);
    frames(1);
    EXPECT_EQ(bar.getComponent<RectTransform>()->size(), Vec2(360, 60));
    EXPECT_EQ(bar.childAt(0)->position(), Vec3(185, 170, 0));

    // The width still gives a scale of 0.5, so the canvas is now 600 high and the child at (600 -
    // 60) / 2 = 270.
    Screen::height = 300;
    frames(1);
    EXPECT_EQ(bar.childAt(0)->position(), Vec3(185, 270, 0));
    EXPECT_EQ(Scene::instantiate(bar, root).childAt(0)->position(), Vec3(185, 270, 0));
}

TEST_F(UiTest, ButtonClicksOnlyWhenPressedAndReleasedOnItWhileInteractable) {
    SceneObject& button = add(R"({"type": "Image"}, {"type": "Button"}, {"type": "GroupAlpha"})");
    add(R"({"type": "Text"})", &button);
    int clicks = 0;
    button.getComponent<Button>()->onClick.add([&] { ++clicks; });

    touch(TouchPhase::Began, {100, 100});
    EXPECT_THAT(colorsAt({{100, 100}}), ElementsAre("#888"));
    touch(TouchPhase::Ended, {140, 100});
    EXPECT_THAT(colorsAt({{100, 100}}), ElementsAre("#fff"));
    EXPECT_EQ(clicks, 1);

    swipe({100, 100}, {10, 10});
    swipe({10, 10}, {100, 100});
    touch(TouchPhase::Began, {100, 100});
    touch(TouchPhase::Canceled, {100, 100});
    button.getComponent<GroupAlpha>()->interactable = false;
    tap({100, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, HitsComeInTheOrderThatIsDrawnWithOrWithoutACamera) {
    // Created first, so sibling order alone would put it underneath; its own canvas with
    // sortingOrder 1 lifts it over the rest.
    SceneObject& raised = add(R"({"type": "Image", "color": "#ff0000"}, {"type": "UiRaycaster"},
                                 {"type": "Canvas", "overrideSorting": true, "sortingOrder": 1})");
    SceneObject& panel = add(R"({"type": "Image"})");
    SceneObject& child = add(R"({"type": "Image"})", &panel);
    // This and the next two elements come later in the same place, yet must stay out of the hits.
    add(R"({"type": "Image", "raycastTarget": false})");
    add(R"({"type": "Image"}, {"type": "GroupAlpha", "blocksRaycasts": false})");
    add(R"({"type": "Image"})").setLocalScale({0, 0, 1});

    Canvas& canvas = *root->getComponent<Canvas>();
    canvas.camera = Camera::main();
    Camera::main()->object().setPosition({7, 3, -10});
    for (const bool orthographic : {true, false}) {
        for (const Canvas::Mode mode : {Canvas::Mode::Overlay, Canvas::Mode::Camera}) {
            Camera::main()->orthographic = orthographic;
            canvas.mode = mode;
            frames(1);
            EXPECT_THAT(EventSystem::raycastAll({148, 52}), ElementsAre(&raised, &child, &panel));
            EXPECT_EQ(EventSystem::raycast({152, 52}), nullptr);
            EXPECT_THAT(colorsAt({{148, 52}, {152, 52}}), ElementsAre("#f00", "#000"));
        }
    }
}

TEST_F(UiTest, ADragSendsItsEventsInOrderAndAllocatesNothing) {
    listen(add(R"({"type": "Image"})"), {{Type::PointerEnter, "enter"},
                                         {Type::PointerExit, "exit"},
                                         {Type::PointerDown, "down"},
                                         {Type::PointerUp, "up"},
                                         {Type::PointerClick, "click"},
                                         {Type::BeginDrag, "begin"},
                                         {Type::Drag, "drag"},
                                         {Type::EndDrag, "end"}});
    touch(TouchPhase::Began, {100, 100});
    // The step to 105 is too short to start a drag and leaves no note. 120 gives begin and drag;
    // 190 is past the edge at 150, so exit comes before its drag, and the release outside gives no
    // click.
    for (const float x : {105, 120, 190}) touch(TouchPhase::Moved, {x, 100});
    touch(TouchPhase::Ended, {190, 100});
    EXPECT_THAT(notes, ElementsAre("enter", "down", "begin", "drag", "exit", "drag", "up", "end"));

    // Makes room for the later notes, so that growth of the vector is not counted. The counter
    // starts after the press, which leaves the start of the drag inside the measured part.
    notes.reserve(100);
    touch(TouchPhase::Began, {100, 100});
    const AllocationCounter allocations;
    for (const float x : {120, 130, 140}) touch(TouchPhase::Moved, {x, 100});
    EXPECT_EQ(allocations.count(), 0);
}

TEST_F(UiTest, TheRightButtonDragsAndAHandlerMayDestroyItsObject) {
    SceneObject& pad = add(R"({"type": "Image"})");
    listen(pad, {{Type::EndDrag, "end"}});
    pad.getComponent<EventTrigger>()->entries.push_back({Type::Drag, [&](UiEvent& event) {
                                                             EXPECT_EQ(event.button, PointerButton::Right);
                                                             EXPECT_EQ(event.delta, Vec2(30, 0));
                                                             // Destroys the object whose handler is running; the
                                                             // release below must then send it no EndDrag.
                                                             pad.destroy();
                                                         }});
    Input::queueMouseButton(MouseButton::Right, true, {100, 100});
    frames(1);
    Input::queueMouseMove({130, 100});
    frames(1);
    Input::queueMouseButton(MouseButton::Right, false, {130, 100});
    frames(1);
    EXPECT_EQ(root->childCount(), 0);
    EXPECT_TRUE(notes.empty());
}

TEST_F(UiTest, ScrollViewDragsWithoutClickingClipsAndSpringsBack) {
    auto& view = *make(R"({"components": [{"type": "RectTransform"}, {"type": "Mask"},
                                          {"type": "ScrollView", "content": "list", "horizontal": false}],
        "children": [{"name": "list", "components": [{"type": "RectTransform", "size": [100, 300]}, {"type": "Image"}]}]})",
                       root)
                      .getComponent<ScrollView>();
    listen(view.content->object(), {{Type::PointerClick, "click"}});
    Vec2 reported;
    view.onValueChanged.add([&](Vec2 position) { reported = position; });
    // The list is 300 high and centred, so it reaches from -50 to 250, but the mask cuts it at
    // 150. The tap at 155 must not click the hidden part.
    EXPECT_THAT(colorsAt({{100, 145}, {100, 155}}), ElementsAre("#fff", "#000"));
    tap({100, 155});

    touch(TouchPhase::Began, {100, 60});
    // With horizontal off, the 20 sideways is ignored. The list can travel 300 - 100 = 200 and
    // starts at 0.5, so the value falls to 0.5 - 50 / 200 = 0.25.
    touch(TouchPhase::Moved, {120, 110});
    EXPECT_EQ(view.content->object().localPosition(), Vec3(0, 50, 0));
    EXPECT_EQ(reported.y, 0.25f);
    touch(TouchPhase::Ended, {120, 110});
    // After the release the list runs on past its end, below 0, before it springs back to 0.
    frames(5);
    EXPECT_LT(reported.y, 0);
    frames(120);
    EXPECT_EQ(reported.y, 0);
    EXPECT_TRUE(notes.empty());

    Input::queueScroll(1);
    frames(1);
    EXPECT_GT(reported.y, 0);
    tap({100, 100});
    EXPECT_THAT(notes, ElementsAre("click"));
}

TEST_F(UiTest, TextFieldEditsWholeCharactersWithinItsLimit) {
    auto& field =
        *make(R"({"components": [{"type": "Image"}, {"type": "TextField", "text": "a车", "characterLimit": 4}],
                            "children": [{"components": [{"type": "Text"}]}]})",
              root)
             .getComponent<TextField>();
    field.onEndEdit.add([&](const std::string& text) { notes.push_back(text); });
    Keyboard::queue(Key::Text, "unheard");
    tap({100, 100});

    Clipboard::setText("1\n234");
    // Left puts the caret before 车, Backspace removes the a, and the paste loses its line break. 车
    // takes one of the four characters, so 123 fits and the 4 is dropped.
    for (const Key key : {Key::Left, Key::Backspace, Key::Paste, Key::Enter}) Keyboard::queue(key);
    frames(1);
    EXPECT_EQ(field.textComponent->text, "123车");

    tap({100, 100});
    // Escape brings back the text from before the Backspace and still reports it, hence the second
    // 123车. Leaving by a tap elsewhere keeps the change, hence 123.
    for (const Key key : {Key::Backspace, Key::Escape}) Keyboard::queue(key);
    frames(1);
    tap({100, 100});
    Keyboard::queue(Key::Backspace);
    tap({10, 10});
    EXPECT_THAT(notes, ElementsAre("123车", "123车", "123"));
}

TEST_F(UiTest, ImageModes) {
    Bitmap framed(20, 20, {255, 0, 0});
    // Leaves a red frame 4 pixels wide, inside the border of 5. Sliced, the frame keeps its width,
    // so 58 is white; stretched five times it would reach 50 + 20 = 70.
    framed.paste(Bitmap(12, 12, {}), 4, 4);
    addSprite("framed", framed).border = Vec4(5);
    auto& image = *add(R"({"type": "Image", "sprite": "framed", "mode": "sliced"})").getComponent<Image>();
    EXPECT_THAT(colorsAt({{51, 100}, {58, 100}}), ElementsAre("#f00", "#fff"));

    image.mode = Image::Mode::Filled;
    image.fillAmount = 0.3f;
    // Colours go clockwise from top left. Left fills 50 to 80 and takes in 76; Top fills 120 to
    // 150 and takes in 124. The round fills cover 0.3 * 360 = 108 degrees from the top, past the
    // sample at 45 degrees but short of the one at 135.
    const std::pair<Image::Fill, std::vector<std::string>> quadrants[] = {
        {Image::Fill::Left, {"#fff", "#000", "#000", "#fff"}},
        {Image::Fill::Top, {"#fff", "#fff", "#000", "#000"}},
        {Image::Fill::Clockwise, {"#000", "#fff", "#000", "#000"}},
        {Image::Fill::Anticlockwise, {"#fff", "#000", "#000", "#000"}}};
    for (const auto& [fill, colors] : quadrants) {
        image.fill = fill;
        EXPECT_EQ(colorsAt({{76, 124}, {124, 124}, {124, 76}, {76, 76}}), colors);
    }
}

TEST_F(UiTest, GroupsFadeAndAGraphicMasksByItsShape) {
    Bitmap leftHalf(20, 20);
    leftHalf.paste(Bitmap(10, 20, {}), 0, 0);
    addSprite("leftHalf", leftHalf);
    SceneObject& mask = add(R"({"type": "Image", "sprite": "leftHalf"}, {"type": "Mask", "showGraphic": false})");
    // At twice the size it covers the whole screen, so the mask decides what shows: 70 is in the
    // opaque half, 130 in the empty half and 30 outside. Red at half alpha over black gives #800.
    add(R"({"type": "Image", "color": [255, 0, 0, 255]}, {"type": "GroupAlpha", "alpha": 0.5})", &mask)
        .setLocalScale(Vec3(2));
    EXPECT_THAT(colorsAt({{70, 100}, {130, 100}, {30, 100}}), ElementsAre("#800", "#000", "#000"));
}

TEST_F(UiTest, TextShowsRichColoursInsideItsOutlineAndTruncates) {
    constexpr Color32 white, red{255, 0, 0}, green{0, 255, 0};
    auto& text = *add(R"({"type": "Text", "text": "H<color=#ff0000>H</color>", "fontSize": 50},
                         {"type": "Outline", "color": "#00ff00", "distance": [3, 3]})")
                      .getComponent<Text>();
    EXPECT_GT(countPixels(white), 50);
    EXPECT_NEAR(countPixels(red), countPixels(white), 100);
    EXPECT_GT(countPixels(green), 2 * countPixels(red));

    const Vec2 oneLine = text.preferredSize();
    text.text = "<size=25>HH</size>";
    EXPECT_NEAR(text.preferredSize().x, oneLine.x / 2, 0.01);
    // Too wide for 100 at this size, so it wraps at the space. The red word is the second line,
    // which Truncate drops because two lines do not fit the height.
    text.text = "HH <color=#ff0000>HH</color>";
    EXPECT_NEAR(text.preferredSize().y, oneLine.y * 2, 0.01);
    text.verticalOverflow = VerticalOverflow::Truncate;
    EXPECT_EQ(countPixels(red), 0);
    EXPECT_GT(countPixels(white), 100);
}

TEST_F(UiTest, RawImageShowsWhatACameraDraws) {
    make(R"({"position": [50, 0.5], "scale": [5, 5], "components": [{"type": "SpriteRenderer", "sprite": "red"}]})");
    auto& camera = *make(R"({"position": [50, 0, -10], "components": [{"type": "Camera", "orthographic": true,
                             "orthographicSize": 1, "backgroundColor": "#0000ff"}]})")
                        .getComponent<Camera>();
    camera.targetTexture = std::make_shared<RenderTexture>(64, 64);
    add(R"({"type": "RawImage"})").getComponent<RawImage>()->texture = camera.targetTexture;
    // The camera shows y from -1 to 1 on the pixels 50 to 150: 125 is world 0.5, the middle of the
    // sprite, 75 is -0.5, plain background, and 25 is below the image.
    EXPECT_THAT(colorsAt({{100, 125}, {100, 75}, {100, 25}}), ElementsAre("#f00", "#00f", "#000"));
}

}  // namespace
}  // namespace cb
