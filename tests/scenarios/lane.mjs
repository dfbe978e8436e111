// The highway: a road between barriers. The driver weaves up and down the road, and wins at the boss's electric
// fence; the boss arrives on the road.
import { drive, expect, expectBossArrival, game, reported, result, startLevel, tap, textOf, tr, useSeed }
    from "./support/driver.mjs";

// Weaving loses some runs of this level; the second battle of an installation is one that it wins.
useSeed(2);
await startLevel(2);
const weave = (frame) => (Math.floor(frame / 240) % 2 ? 270 : 90) + 50 * Math.sin(frame / 30);
await drive({ steer: weave, until: () => reported(6).some((report) => report[1] === 2), limit: 20000 });
// The barriers stand 4.5 units either side of the middle, and the crab is 3.2 wide.
await expectBossArrival([-4.5 + 1.6, -Infinity, 4.5 - 1.6, Infinity]);
await drive({ steer: weave, limit: 20000 });
const outcome = await result();
expect(outcome.result === 1 && outcome.levelId === "2", `the highway was not won: ${JSON.stringify(outcome)}`);
expect(textOf("battle/result/title") === tr("result_win"), "the result does not say so");
expect(reported(6).some((report) => report[1] === 2), "no boss wave came");
await tap("battle/result/back");
expect(game.screen === "menu", "back did not lead to the start screen");
