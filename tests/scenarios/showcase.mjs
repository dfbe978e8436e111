// The start screen's showcase: the car turns in mode 7; the garage puts pieces on it and takes them off, and
// starting a level ends the showcase.
import { ViewTools, Scene } from "native";
import { expect, find, game, startLevel, tap, waitFor } from "./support/driver.mjs";
import { frames } from "host";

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
