// A skeleton as the scripts drive it: played, tinted, faded, and reset by a button. The puppet is the orange test
// model laid over the game's content; the main camera looks at it from the front.
import { CameraTools, ResourceManager, Scene, SceneObject, ShaderTools, SpineExpand, ViewTools } from "native";
import { frames, pixel, touch } from "host";

function expectSame(actual, expected) {
    const [got, wanted] = [actual, expected].map((value) => JSON.stringify(value));
    if (got !== wanted) throw new Error(`got ${got}, wanted ${wanted}`);
}

function expectNear(actual, expected, tolerance) {
    if (!(Math.abs(actual - expected) <= tolerance)) throw new Error(`got ${actual}, wanted ${expected}`);
}

const orange = [200, 100, 0];
const background = [0x14, 0x18, 0x1f];
const origin = CameraTools.WorldToScreenPos(0, 0, 0);
function expectShown(rgb, when) {
    const shown = pixel(Math.floor(origin.x), Math.floor(origin.y)).slice(0, 3);
    if (shown.some((channel, i) => Math.abs(channel - rgb[i]) > 2)) {
        throw new Error(`${when}: the puppet shows ${JSON.stringify(shown)}, not ${JSON.stringify(rgb)}`);
    }
}

// The game's menu and showcase would stand in front of the puppet.
for (const root of [Scene.findRoot("uiRoot"), Scene.find("stageRoot/sceneRoot")]) {
    for (let i = 0; i < root.childCount; i++) root.childAt(i).setActive(false);
}
const puppet = ResourceManager.Instance.createObjectByPath("puppet", "m_other");
const skeleton = puppet.childAt(0).getComponent("SkeletonAnimation");
await frames(1);
expectShown(orange, "at first");

// Playing: the track time runs at 60 frames a second, and durations need no drawing.
SpineExpand.Instance.PlayAnim(puppet, "idle", true);
await frames(30);
expectSame(skeleton.currentAnimation, "idle");
expectNear(skeleton.trackTime, 0.5, 0.02);
expectSame(ViewTools.getAniDuration(puppet, "leave", ViewTools.ANI_TYPE_SPINE), 0.5);

// A matrix that swaps red and green, then a transform that halves them.
ShaderTools.setMatrisColor(puppet, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0);
expectShown([100, 200, 0], "swapped");
ShaderTools.resetImageColor(puppet);
ShaderTools.setTransColor(puppet, 0.5, 0.5, 1, 1, 0, 0, 0, 0);
expectShown([100, 50, 0], "halved");

// A fade to nothing in ten frames, which stays faded.
ShaderTools.resetImageColor(puppet);
ShaderTools.setObjAlphaTween(puppet, 10, 1, 0);
await frames(5);
expectShown([110, 62, 15], "half way");
await frames(7);
expectShown(background, "faded");

// A button above the puppet resets it.
const uiRoot = Scene.findRoot("uiRoot");
const button = new SceneObject("reset", uiRoot);
button.layer = uiRoot.layer;
for (const type of ["RectTransform", "Image"]) button.addComponent(type);
button.getComponent("RectTransform").size = { x: 200, y: 80 };
button.localPosition = { x: 0, y: 300, z: 0 };
let presses = 0;
button.addComponent("Button").addClickListener(() => {
    presses += 1;
    ShaderTools.resetImageColor(puppet);
});
await frames(1);
const place = button.position;
const { x, y } = CameraTools.UIToScenePoint(null, place.x, place.y, place.z);
touch("began", x, y);
await frames(1);
touch("ended", x, y);
await frames(2);
expectSame(presses, 1);
expectShown(orange, "reset");

// A clip that moves the root bone away leaves the middle empty when it ends.
SpineExpand.Instance.PlayAnim(puppet, "leave", false);
await frames(31);
expectShown(background, "left");
