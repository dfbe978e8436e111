// The highway: a road between barriers. The driver weaves up and down the road, and wins at the boss's electric
// fence.
import { drive, expect, game, reported, result, startLevel, tap, textOf, tr } from "./support/driver.mjs";

await startLevel(2);
const weave = (frame) => (Math.floor(frame / 240) % 2 ? 270 : 90) + 50 * Math.sin(frame / 30);
await drive({ steer: weave, limit: 20000 });
const outcome = await result();
expect(outcome.result === 1 && outcome.levelId === "2", `the highway was not won: ${JSON.stringify(outcome)}`);
expect(textOf("battle/result/title") === tr("result_win"), "the result does not say so");
expect(reported(6).some((report) => report[1] === 2), "no boss wave came");
await tap("battle/result/back");
expect(game.screen === "menu", "back did not lead to the start screen");
