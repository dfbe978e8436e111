// Endless: the last waves come round again, stronger each time. The driver circles past the configured waves,
// then lets go of the stick until the car is wrecked; it revives once, and is wrecked again.
import { circle, drive, expect, find, game, reported, result, startLevel, tap, textOf, tr } from "./support/driver.mjs";
import { frames } from "host";

await startLevel(4);
const lastWave = () => reported(7).at(-1)?.[2] ?? 0;
await drive({ steer: circle, until: () => lastWave() >= 7, limit: 12000 });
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
