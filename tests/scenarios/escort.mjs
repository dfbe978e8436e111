// The level after the tutorial: at wave 6 a second car drives in and fights beside the player, then leaves. The
// level goes on to its boss, and is won.
import { circle, drive, expect, find, game, playTutorial, reported, result, tap, textOf, tr } from "./support/driver.mjs";

await playTutorial();
for (const step of [1401, 1402]) {
    await drive({ steer: circle, until: () => find("battle/guide/card/go"), limit: 12000 });
    expect(reported(21).at(-1)?.[1] === step, `the escort's step ${step} did not come`);
    await tap("battle/guide/card/go");
}
await drive({ steer: circle, limit: 20000 });
const outcome = await result();
expect(outcome.result === 1 && outcome.isGuide === true, `the level was not won: ${JSON.stringify(outcome)}`);
expect(textOf("battle/result/title") === tr("result_win"), "the result does not say so");
await tap("battle/result/back");
expect(game.screen === "menu", "back did not lead to the start screen");
