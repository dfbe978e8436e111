// The tutorial: two waves with prompts between them, the rings of gems, and the touch that ends it. The player
// then quits from the pause menu. It is played in several battles, each with its own seed, by the hunt and by a hunt
// that lets go after every ram at full speed, and no monster it needs leaves the pen of its wave. Some hunts keep
// steering while the second wave surrounds the car, and are let fight with no card to press.
import { CameraTools, StoredSettings } from "native";
import { circle, drive, expect, find, game, huntAndCoast, hunt, playTutorial, reported, tap } from "./support/driver.mjs";

const seeds = 6;
for (const steer of [hunt, huntAndCoast]) {
    for (let battle = 0; battle < seeds; ++battle) {
        // Each battle's seed counts the battles played before it.
        StoredSettings.setInt("battles", battle);
        await playTutorial({ steer, steerThrough: steer === hunt && battle % 2 === 1 });
        expect(reported(17).length === 1, "the tutorial did not end once");
        await drive({ steer: circle, until: () => (reported(7).at(-1)?.[1] ?? 0) >= 10, limit: 3000 });
        expect(!find("battle/result"), "the level ended at once");
        // The camera zooms in on the second wave; however soon that wave was beaten, the level is seen whole.
        const size = CameraTools.getMainCamera().orthographicSize;
        expect(Math.abs(size - 10) < 0.01, `the camera stayed zoomed in at ${size} after the tutorial`);
        await tap("battle/hud/pause");
        await tap("battle/pauseBox/quit");
        expect(game.screen === "menu" && find("menu/levels/level_6"), "quitting did not lead to the start screen");
    }
}
