// The start screen's showcase: the car turns in mode 7; the garage puts pieces on it and takes them off, and
// starting a level ends the showcase. The car stands in the same place after every level, the carnival's too.
import { BattleSceneManager, CameraTools, ViewTools, Scene } from "native";
import { leaveBattle } from "game/battle.mjs";
import { expect, find, game, startLevel, tap, waitFor } from "./support/driver.mjs";
import { frames, phone } from "host";

const part = (name) => ViewTools.getChildByName(Scene.find("stageRoot/sceneRoot/battleCtn"), name, true);

await waitFor(() => find("menu/garage"), 600, "the start screen");
expect(game.battle, "no showcase runs behind the start screen");
expect(part("bujian_gun")?.active && !part("bujian_ram")?.active, "the car does not wear its gun alone");
await tap("menu/garage");
await tap("menu/garageBox/equip_1002");
await tap("menu/garageBox/equip_1003");
await frames(10);
expect(part("bujian_ram").active && part("bujian_armour").active, "the ram and the armour are not on");
await tap("menu/garageBox/equip_1003");
expect(!part("bujian_armour").active, "the armour stayed on");
await tap("menu/garageBox/back");
await startLevel(1);
expect(game.battle.constructor.name !== "x" && find("battle/hud"), "the level did not start");
await frames(30);
await tap("battle/hud/pause");
await tap("battle/pauseBox/quit");
expect(find("menu/levels") && game.battle, "quitting did not bring back the showcase");

// Where the car shows on the screen, in pixels.
const carOnScreen = () => {
    const { x, y, z } = part("rotateCtn").position;
    const at = CameraTools.WorldToScreenPos(x, y, z);
    return [Math.round(at.x), Math.round(at.y)];
};
const afterDustRun = carOnScreen();
await startLevel(5);
await frames(60);
await tap("battle/hud/pause");
await tap("battle/pauseBox/quit");
expect(`${carOnScreen()}` === `${afterDustRun}`,
    `after the carnival the car shows at ${carOnScreen()}, after Dust Run at ${afterDustRun}`);

// A report handler that leaves the battle while it is being entered: the battle ends, and the showcase comes back.
const showcase = game.battle;
const ownHandler = BattleSceneManager.otherUICallBack;
let leftOnEntry = false, reportsAfter = 0;
BattleSceneManager.otherUICallBack = (...report) => {
    if (leftOnEntry && game.screen === "menu") ++reportsAfter;
    ownHandler(...report);
    if (!leftOnEntry && game.screen === "battle") {
        leftOnEntry = true;
        leaveBattle();
    }
};
await tap("menu/levels/level_1");
await frames(120);
BattleSceneManager.otherUICallBack = ownHandler;
expect(leftOnEntry && find("menu/levels") && game.battle === showcase, "leaving during the entry lost the showcase");
expect(reportsAfter === 0, `the battle left during its entry went on reporting: ${reportsAfter}`);

// The tips that the native side sends show in the player's words, stay over a change of screen, and go.
const tipText = () => Scene.findRoot("uiRoot").find("tipLayer/tip/text")?.getComponent("Text").text;
for (const [id, words] of [["#tid_storage_full", "No room for the update"], ["#tid_network_error2", "network"]]) {
    phone.send("EVENT_SHOWTIPS", { tips: id });
    await frames(2);
    expect(tipText()?.includes(words), `the tip ${id} shows as "${tipText()}"`);
}
await startLevel(1);
expect(tipText()?.includes("network"), "the tip went with the start screen");
await frames(240);
expect(tipText() === undefined, `the tip "${tipText()}" stayed`);
leaveBattle();
