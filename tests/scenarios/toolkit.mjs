// Tweens, the loading screen, the tutorial mask, pass-through and colliders, as the scripts drive them in the game.
import {
    CameraTools,
    ColliderTools,
    LoadingUI,
    MaskExpand,
    Scene,
    SceneObject,
    TweenExtensionMethods as T,
} from "native";
import { frames } from "host";

function expectSame(actual, expected, what) {
    const [got, wanted] = [actual, expected].map((value) => JSON.stringify(value));
    if (got !== wanted) throw new Error(`${what}: got ${got}, wanted ${wanted}`);
}

function expectNear(actual, expected, what, tolerance = 1e-4) {
    if (!(Math.abs(actual - expected) <= tolerance)) throw new Error(`${what}: got ${actual}, wanted ${expected}`);
}

const linear = 1;
const yoyo = 1;
const stage = Scene.find("stageRoot/sceneRoot");
const uiRoot = Scene.findRoot("uiRoot");

// A path of pairs keeps the object's z and drops a value that makes no whole pair.
const box = new SceneObject("box", stage);
box.localPosition = { x: 0, y: 0, z: 7 };
const path = T.DOLocalPath2D(box, 0.5, 0, [1, 2, 3, 4, 5]);
T.SetEase(path, linear);
let completed = 0;
T.OnComplete(path, () => completed++);
await frames(2);
expectSame(T.IsPlaying(path), true, "a path under way");
await frames(40);
expectSame([box.localPosition, completed], [{ x: 3, y: 4, z: 7 }, 1], "the end of the path");

// Null tweens are ignored by every setting and control.
T.SetEase(null, 1);
T.Kill(null, true);
T.OnComplete(null, null);
const empty = T.CreateSequence();
T.Append(empty, null);
expectSame([T.IsPlaying(null), T.IsComplete(null)], [false, false], "a null tween");

// A 2D turn keeps the other angles, read within [0, 360).
box.localEulerAngles = { x: -10, y: 0, z: 0 };
T.DOLocalRotate2D(box, 90, 0.1, 0);
await frames(10);
expectNear(box.localEulerAngles.x, 350, "x after a 2D turn", 1e-3);
expectNear(box.localEulerAngles.z, 90, "z after a 2D turn", 1e-3);

// A move to another object goes where it was at the call.
const goal = new SceneObject("goal", stage);
goal.position = { x: 5, y: -2, z: 0 };
T.SetEase(T.DOMoveTo(box, goal, 0.1), linear);
goal.position = { x: -9, y: -9, z: 0 };
await frames(10);
expectSame(box.position, { x: 5, y: -2, z: 0 }, "a move to where the goal was");

// A sequence runs its steps one after the other and hands each update its two values.
box.localPosition = { x: 0, y: 0, z: 0 };
const sequence = T.CreateSequence();
const right = T.DOLocalMoveX(box, 2, 0.25);
const up = T.DOLocalMoveY(box, 1, 0.25);
T.SetEase(right, linear);
T.SetEase(up, linear);
T.Append(sequence, right);
T.Append(sequence, up);
const updates = [];
T.OnUpdateByParam(sequence, (a, b) => updates.push([a, b]), "tag", 7);
await frames(16);
expectNear(box.localPosition.x, 2, "the first step is done");
expectNear(box.localPosition.y, 0, "the second has not begun", 0.1);
await frames(16);
expectSame([box.localPosition.x, box.localPosition.y], [2, 1], "both steps are done");
expectSame(updates[0], ["tag", 7], "the values handed to each update");

// Back and forth twice ends where it started; a kept tween reports that it is complete.
box.localScale = { x: 1, y: 1, z: 1 };
const pulse = T.DOLocalScale2D(box, 2, 2, 0.1);
T.SetLoops(pulse, 2, yoyo);
T.SetAutoKill(pulse, false);
await frames(14);
expectSame([box.localScale, T.IsComplete(pulse)], [{ x: 1, y: 1, z: 1 }, true], "a yoyo of two cycles");
T.Kill(pulse, false);

// Killing with completion puts every tween of the object at its end.
T.DOLocalMove3D(box, 4, 5, 6, 10);
T.KillAllTweenOnObject(box, true);
expectSame(box.localPosition, { x: 4, y: 5, z: 6 }, "killed with completion");

// Text, colour and group alpha.
const label = new SceneObject("label", uiRoot);
label.layer = uiRoot.layer;
const text = label.addComponent("Text");
const group = label.addComponent("GroupAlpha");
T.SetEase(T.DOText(text, "<b>Go</b>!", 0.3), linear);
T.SetEase(T.DOColor(text, 1, 0, 0, 0.5, 0.1), linear);
T.SetEase(T.DOFade(group, 0.25, 0.1), linear);
await frames(20);
expectSame([text.text, text.color, group.alpha], ["<b>Go</b>!", { r: 1, g: 0, b: 0, a: 0.5 }, 0.25], "UI tweens");

// The loading screen: one, moved between containers; its bar fills to the full width and no further.
const first = new SceneObject("first", uiRoot);
const second = new SceneObject("second", uiRoot);
LoadingUI.showLoading(first);
const loading = LoadingUI.instance;
LoadingUI.showLoading(second);
expectSame([LoadingUI.instance === loading, loading.object.parent.name, loading.object.active], [true, "second", true],
    "shown twice");
loading.setProgress(80);
loading.addProgress(30);
expectSame(loading.currrentProgress, 100, "progress past the end");
expectSame(loading.img_progress.rectTransform.size.x, loading.img_bar.rectTransform.size.x, "a full bar");
LoadingUI.closeLoading();
expectSame(loading.object.active, false, "closed");
// One that was destroyed is made anew.
loading.object.destroy();
await frames(1);
LoadingUI.showLoading(second);
expectSame(LoadingUI.instance !== null && LoadingUI.instance.object.active, true, "made anew");
LoadingUI.closeLoading();

// The tutorial mask swallows clicks on itself; its hole is set by the scripts.
const cover = new SceneObject("cover", uiRoot);
cover.layer = uiRoot.layer;
cover.addComponent("RectTransform");
cover.addComponent("Image");
const mask = cover.addComponent("MaskExpand");
mask.SetTarget(0, 0, 200, 100, 1, 0, -1, -1, -1);
mask.setBorderAlpha(20);
let clicked = 0;
mask.SetOnClick(() => clicked++);
cover.destroy();

// Colliders: the one whose name ends in the higher character wins; nameless ones never do.
const parts = stage;
for (const name of ["wall_1", "wall_3", ""]) {
    const part = new SceneObject(name, parts);
    part.addComponent("BoxCollider2D");
}
await frames(1);
const origin = CameraTools.WorldToScreenPos(0, 0, 0);
expectSame(ColliderTools.GetRayCastHitName(origin.x, origin.y, 0), "wall_3", "the topmost named collider");
const aside = CameraTools.WorldToScreenPos(8, 8, 0);
expectSame(ColliderTools.GetRayCastHitName(aside.x, aside.y, 0), "", "nothing under the point");

// A trigger square from corners in ten-thousandths, then the names of a hierarchy's polygons.
const holder = new SceneObject("holder", parts);
expectSame(ColliderTools.IsHaveCollider(holder), false, "no polygon yet");
ColliderTools.SetProcedureColliderData(holder, "square", 10000, 0, 10000, 10000, 0, 10000);
const square = holder.find("square").getComponent("PolygonCollider2D");
expectSame([square.isTrigger, square.points], [true, [{ x: 0, y: 0 }, { x: 1, y: 0 }, { x: 1, y: 1 }, { x: 0, y: 1 }]],
    "the trigger square");
new SceneObject("plain", holder);
ColliderTools.SetInstanceColliderName(holder, "hit");
expectSame([holder.name, holder.childAt(0).name, holder.childAt(1).name, ColliderTools.IsHaveCollider(holder)],
    ["holder", "hit", "plain", true], "renamed polygons");

// A listener hears a visitor enter its trigger and leave it, until its callbacks are dropped.
const sensor = new SceneObject("sensor", parts);
sensor.addComponent("BoxCollider3D").isTrigger = true;
const listener = sensor.addComponent("ColliderListenerExpand");
const heard = [];
listener.onTriggerEnter = (other) => heard.push(`enter ${other.object.name}`);
listener.onTriggerExit = (other) => heard.push(`exit ${other.object.name}`);
const visitor = new SceneObject("visitor", parts);
visitor.position = { x: 50, y: 0, z: 0 };
visitor.addComponent("SphereCollider3D");
await frames(1);
visitor.position = { x: 0, y: 0, z: 0 };
await frames(1);
visitor.position = { x: 50, y: 0, z: 0 };
await frames(1);
expectSame(heard, ["enter visitor", "exit visitor"], "trigger events");
listener.destoryDelegate();
visitor.position = { x: 0, y: 0, z: 0 };
await frames(1);
expectSame(heard.length, 2, "after the callbacks were dropped");

// A pass-through layer counts the objects below that it lets an event through to.
const through = new SceneObject("through", uiRoot);
const pass = through.addComponent("PassMouseEvent");
expectSame(pass.count, 1, "passes to one by default");
pass.setPassCount(3);
expectSame(pass.count, 3, "a count set by the scripts");

// A sprite switch without sprites says so and changes nothing; a UI effect without a clip flies nothing.
const icon = new SceneObject("icon", uiRoot);
icon.addComponent("Image");
icon.addComponent("SpriteSwitch").SwitchState(0, false);
const spark = new SceneObject("spark", uiRoot);
const effect = spark.addComponent("UIEffectExpand");
effect.SetTarget(goal);
effect.Play();
effect.Stop();
effect.ResetAnimation();
await frames(1);
expectSame(spark.childCount, 0, "an effect without parts");
