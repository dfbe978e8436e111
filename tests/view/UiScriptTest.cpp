/*
 * Boots the application on a small packed menu and drives it from script, as a game would. The
 * fixture writes the resource files, boots, instantiates the menu and defines script helpers that
 * the tests share. Each test then runs a script that adds listeners and taps, lets frames pass on
 * the C++ side and reads the outcome back as text.
 */
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/input/Keyboard.h"
#include "support/AppFixture.h"

namespace cb {
namespace {

/// A packed menu with a button, a text field, a skeleton and a clip.
class UiScriptTest : public AppFixture {
protected:
    void SetUp() override {
        addFile("resources/disc.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
                                         <circle cx="20" cy="20" r="20" fill="#e84"/></svg>)");
        addFile("resources/ball.skeleton", R"({"bones": [{"name": "b"}], "slots": [{"bone": "b", "image": "disc.png"}],
            "animations": {"hop": {"bones": {"b": {"position": [[0, [0, 0]], [0.5, [0, 50]]]}}}}})");
        addFile("resources/menu.clips", R"({"close": {"objects": {"start": {"scale": [[0, 1], [0.1, 0.5]]}}}})");
        // The clip player does not play on enable, so the closing clip waits for the click.
        addFile("resources/menu.template", R"({
            "components": [{"type": "Canvas", "referenceResolution": [720, 1280]}, {"type": "UiRaycaster"},
                           {"type": "ClipPlayer", "clips": "menu.clips", "playOnEnable": false}],
            "children": [
                {"name": "start", "position": [0, 160], "children": [{"name": "label", "components": [{"type": "Text"}]}],
                 "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0]},
                                {"type": "Image", "sprite": "disc.png"}, {"type": "Button"}]},
                {"name": "field", "components": [{"type": "Text"}, {"type": "TextField"}]},
                {"name": "ball", "position": [0, 300], "components": [{"type": "SkeletonGraphic", "skeleton": "ball.skeleton"}]}]})");
        // The files must exist before this, since the template and what it names are loaded from
        // them.
        boot();
        Resources::load<ObjectTemplate>("menu.template")->instantiate();
        // The helpers are put on globalThis so that later scripts can reach them. They look up the
        // menu when called, so it may be set after them. A tap waits a frame after each phase, so
        // that press and release are handled separately.
        runScript(R"(
            import { frames, touch } from "host";
            globalThis.part = (path, type) => menu.find(path).getComponent(type);
            globalThis.tap = async path => {
                const { x, y } = part(path, "RectTransform").screenPosition;
                for (const phase of ["began", "ended"]) {
                    touch(phase, x, y);
                    await frames(1);
                }
            };)");
        // Stores the menu for the helpers; ending on its name makes the result a plain string.
        evaluate(R"((globalThis.menu = Scene.find("menu")).name)");
    }
};

TEST_F(UiScriptTest, AClickListenerDrivesTextSkeletonAndClipUntilItIsRemoved) {
    // The listener removes itself while it is being called. The second tap must find none, or the
    // label would read "gogo".
    runScript(R"(
        const button = part("start", "Button");
        button.addClickListener(function once() {
            button.removeClickListener(once);
            part("start/label", "Text").text += "go";
            part("ball", "SkeletonGraphic").play("hop", true);
            part("", "ClipPlayer").play("close");
        });
        await tap("start");
        await tap("start");)");
    EXPECT_EQ(evaluate(R"(part("", "ClipPlayer").isPlaying())"), "true");
    // Ten frames outlast the clip's 0.1 seconds, so the button rests at its last scale, 0.5. The
    // other 0.5 is the length of "hop".
    frames(10);
    EXPECT_EQ(evaluate(R"([part("start/label", "Text").text, part("ball", "SkeletonGraphic").currentAnimation,
                           part("ball", "SkeletonGraphic").durationOf("hop"), menu.find("start").localScale.x])"),
              R"(["go","hop",0.5,0.5])");
}

TEST_F(UiScriptTest, TypedTextReachesAListener) {
    // The tap gives the field the focus, without which the queued keys would not reach it. The
    // listener leaves the text on the clipboard, where the test can read it.
    runScript(R"(
        import { Clipboard } from "native";
        part("field", "TextField").addEndEditListener(text => Clipboard.text = text);
        await tap("field");)");
    Keyboard::queue(Key::Text, "战车");
    // Enter ends the edit, which is what calls the listener.
    Keyboard::queue(Key::Enter);
    frames();
    EXPECT_EQ(evaluate("Clipboard.text"), "战车");
}

}  // namespace
}  // namespace cb
