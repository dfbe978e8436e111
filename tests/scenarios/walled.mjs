// The yard: walls all round and a fenced arena for the boss. Circling inside the walls wins it.
import { circle, drive, expect, game, result, startLevel, tap, textOf, tr } from "./support/driver.mjs";

await startLevel(3);
await drive({ steer: circle, limit: 20000 });
const outcome = await result();
expect(outcome.result === 1 && outcome.levelId === "3", `the yard was not won: ${JSON.stringify(outcome)}`);
expect(Object.fromEntries(outcome.killMonsters)[2] >= 2, "the elite and the boss did not both die");
expect(textOf("battle/result/title") === tr("result_win"), "the result does not say so");
await tap("battle/result/back");
expect(game.screen === "menu", "back did not lead to the start screen");
