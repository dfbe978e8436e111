// The carnival: the car drives itself up the track through gates; the driver steers it from side to side, then
// hunts the boss down before the countdown runs out.
import { drive, expect, expectBossArrival, game, hunt, reported, result, startLevel, tap } from "./support/driver.mjs";

await startLevel(5);
const sideways = (frame) => (Math.floor(frame / 120) % 2 ? 0 : 180);
const bossCame = () => reported(6).some((report) => report[1] === 2);
await drive({ steer: sideways, until: bossCame, limit: 20000 });
await expectBossArrival([-4.5 + 1.6, -Infinity, 4.5 - 1.6, Infinity]);
await drive({ steer: hunt, limit: 20000 });
const outcome = await result();
expect(outcome.gameMode === 9 && outcome.result === 1, `the carnival was not won: ${JSON.stringify(outcome)}`);
expect(reported(24).length > 0, "no gate was taken");
expect(outcome.battleTime >= 0 && outcome.battleTime <= 40, `the countdown reads ${outcome.battleTime}`);
await tap("battle/result/back");
expect(game.screen === "menu", "back did not lead to the start screen");
