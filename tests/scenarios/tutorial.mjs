// The tutorial: two waves with prompts between them, the rings of gems, and the touch that ends it. The player
// then quits from the pause menu.
import { circle, drive, expect, find, game, playTutorial, reported, tap } from "./support/driver.mjs";

await playTutorial();
expect(reported(17).length === 1, "the tutorial did not end once");
await drive({ steer: circle, until: () => (reported(7).at(-1)?.[1] ?? 0) >= 10, limit: 3000 });
expect(!find("battle/result"), "the level ended at once");
await tap("battle/hud/pause");
await tap("battle/pauseBox/quit");
expect(game.screen === "menu" && find("menu/levels/level_6"), "quitting did not lead to the start screen");
