// Endless: the last waves come round again, stronger each time. The driver circles past the configured waves,
// then lets go of the stick until the car is wrecked; it revives once, and is wrecked again.
import { circle, drive, expect, find, game, reported, result, startLevel, tap, textOf, tr } from "./support/driver.mjs";
import { frames } from "host";

/** How many plain values the game's shared state reaches; native objects count as one. */
function heldBy(value, seen = new Set()) {
    if (value === null || typeof value !== "object" || seen.has(value)) return 0;
    if (!Array.isArray(value) && Object.getPrototypeOf(value) !== Object.prototype) return 0;
    seen.add(value);
    return Object.values(value).reduce((sum, member) => sum + 1 + heldBy(member, seen), 0);
}

await startLevel(4);
await frames(60);
const heldAtFirst = heldBy(game);
const lastWave = () => reported(7).at(-1)?.[2] ?? 0;
await drive({ steer: circle, until: () => lastWave() >= 7, limit: 12000 });
// Thousands of reports later, the game holds no more than it did.
expect(heldBy(game) <= heldAtFirst, `the game's state grew from ${heldAtFirst} values to ${heldBy(game)}`);
await drive({ steer: () => null, limit: 30000 });
expect(textOf("battle/result/title") === tr("result_lose"), "the car was not wrecked");
await tap("battle/result/revive");
expect(!find("battle/result"), "the revive did not close the result");
await frames(60);
expect(!game.battle.isGameOver, "the car did not come back");
await drive({ steer: () => null, limit: 30000 });
expect(!find("battle/result/revive"), "a second revive was offered");
const outcome = await result();
expect(outcome.result === 2 && outcome.gameMode === 8, `endless did not end in defeat: ${JSON.stringify(outcome)}`);
expect(outcome.battleTime > 100, `it ended before the waves came round: ${outcome.battleTime} s`);
await tap("battle/result/back");
expect(game.screen === "menu", "back did not lead to the start screen");
