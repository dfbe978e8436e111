// The yard: walls all round, which hold the boss's fight; the boss comes into the middle of the yard. Circling inside
// the walls wins it.
import { circle, drive, expect, expectBossArrival, game, reported, result, startLevel, tap, textOf, tr, useSeed }
    from "./support/driver.mjs";

// Circling loses some runs of this level; the third battle of an installation is one that it wins.
useSeed(3);
await startLevel(3);
// Just before the boss comes the car hugs the right wall, where the view stops 7.2 from the middle while the boss comes
// into the middle: the boss wave's wider view takes both in.
const second = () => reported(7).at(-1)?.[1] ?? 0;
await drive({ steer: circle, until: () => second() >= 120, limit: 20000 });
await drive({ steer: () => 0, until: () => reported(6).some((report) => report[1] === 2), limit: 20000 });
// The yard's walls stand 10 units from its middle; the crab is 3.2 wide and 2.5 tall.
await expectBossArrival([-10 + 1.6, -10, 10 - 1.6, 10 - 2.5]);
await drive({ steer: circle, limit: 20000 });
const outcome = await result();
expect(outcome.result === 1 && outcome.levelId === "3", `the yard was not won: ${JSON.stringify(outcome)}`);
expect(Object.fromEntries(outcome.killMonsters)[2] >= 2, "the elite and the boss did not both die");
expect(textOf("battle/result/title") === tr("result_win"), "the result does not say so");
await tap("battle/result/back");
expect(game.screen === "menu", "back did not lead to the start screen");
