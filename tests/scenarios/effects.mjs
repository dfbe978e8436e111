// What the menus do to their looks from scripts: a monster's portrait drawn into a UI image, the sprite effect
// switches on a material, and the scene's fog, light and skybox.
import { AllInOneTools, ModelToUIManager, Scene, SceneObject, SceneTools, ShaderTools } from "native";
import { frames, pixel, screenshot } from "host";

function expect(condition, what) {
    if (!condition) throw new Error(what);
}

function near(actual, expected, tolerance, what) {
    expect(Math.abs(actual - expected) <= tolerance, `${what}: got ${actual}, wanted ${expected}`);
}

// The menus and the showcase would stand in front of the portrait.
const uiRoot = Scene.findRoot("uiRoot");
for (const root of [uiRoot, Scene.find("stageRoot/sceneRoot")]) {
    for (let i = 0; i < root.childCount; i++) root.childAt(i).setActive(false);
}
await frames(1);
const middle = () => pixel(270, 480).slice(0, 3);
const before = middle();

// Two panels share one portrait; the last to let go removes it.
const toad = JSON.stringify({ name: "toad", body: "0", shortPath: "Role", pos: [0, -3000, 30000], rotate: [0, 180, 0] });
const texture = ModelToUIManager.ShowModel(toad, "effects-portrait");
expect(ModelToUIManager.ShowModel(JSON.stringify({ name: "other" }), "effects-portrait") === texture,
    "a known tag did not give its portrait");
expect(texture.width === 350 && texture.height === 500, `the portrait is ${texture.width} by ${texture.height}`);
const panel = new SceneObject("portrait", uiRoot);
panel.layer = uiRoot.layer;
panel.addComponent("RectTransform").sizeDelta = { x: 350, y: 500 };
panel.addComponent("RawImage").texture = texture;
await frames(2);
await screenshot("effects-portrait.png");
let changed = 0;
for (let y = 300; y < 700; y += 10) {
    const shown = pixel(270, y).slice(0, 3);
    if (shown.some((channel, i) => Math.abs(channel - before[i]) > 8)) changed++;
}
expect(changed > 3, "the portrait shows no model");
ModelToUIManager.RemoveModel("effects-portrait");
ModelToUIManager.RemoveModel("effects-portrait");
ModelToUIManager.RemoveModel("effects-portrait");

// The shine sweeps forward and back once in a count of 3, and calls back.
const material = AllInOneTools.CreateAllInOneMaterial();
AllInOneTools.setMaterialOutline(material, true);
expect(material.isKeywordEnabled("OUTLINE"), "the outline is off");
let shone = 0;
AllInOneTools.tweenToShine(material, 3, 0.5, () => shone++, 0, 1);
await frames(15);
near(material.getFloat("_ShinePosition"), 0.5, 0.05, "half way through the sweep");
await frames(60);
expect(shone === 1, `the shine called back ${shone} times`);
AllInOneTools.resetTweenToShine(material);
expect(!material.isKeywordEnabled("SHINE"), "the shine is still on");

// A twist of the radius alone, then grass that sways until stopped.
AllInOneTools.tweenToTwist(material, -1, -1, -1, 0, -1, -1, -1, 1, 1, null, 0, 1);
await frames(30);
near(material.getFloat("_TwistRadius"), 0.5, 0.03, "the twist radius");
expect(material.getFloat("_TwistAmount") === 0, "the twist amount moved");
AllInOneTools.tweenToGrass(material, 0, 1, null, 0, 1);
await frames(10);
expect(material.isKeywordEnabled("WIND") && material.isKeywordEnabled("MANUAL_WIND"), "no wind");
ShaderTools.clearMatShaderTween(material);

// The scene's look: fog, light, lights kept off baked models, and no skybox.
SceneTools.setFogCfg(0.5, 0.6, 0.7, 1, 1, 10, 80);
SceneTools.setLightCfg("[1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1]");
expect(SceneTools.bakedLayerMaskIndex === 21, `baked objects are on layer ${SceneTools.bakedLayerMaskIndex}`);
SceneTools.adjustLightCullmask(Scene.findRoot("stageRoot"), 0);
SceneTools.setSkyBox("", "");
await frames(1);
