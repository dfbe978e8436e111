// The desert level, hunted: the car rams its way through the waves and the elite, and then the boss, which arrives in
// plain view; it wins with as many kills on the HUD as in the result. Left standing still, it is wrecked long before
// the boss. Driven straight at a side of the boss's spiked arena, it is held there.
import { drive, expect, expectBossArrival, find, hunt, pen, reported, result, sightings, startLevel, tap, textOf, tr,
    useSeed } from "./support/driver.mjs";
import { frames, print } from "host";

// Hunting loses some runs of this level; the third battle of an installation is one that it wins.
useSeed(3);
await startLevel(1);
// The HUD's level: it only climbs, and goes on past the last row of the table of experience (level 11).
const shownLevel = () => [...Array(100).keys()].find((n) => textOf("battle/hud/exp/level") === tr("hud_level", n));
const shown = [];
const steer = (frame) => (shown.push(shownLevel()), hunt(frame));
const bossCame = () => reported(6).some((report) => report[1] === 2);
let played = await drive({ steer, until: bossCame, limit: 20000 });
await expectBossArrival();
expect(textOf("battle/hud/wave") === tr("hud_wave_boss"), `the HUD's wave reads ${textOf("battle/hud/wave")} in the boss fight`);
played += await drive({ steer, limit: 20000 });
const outcome = await result();
print(`normal: ${JSON.stringify(outcome)} after ${played} frames`);
expect(outcome.result === 1, "the level was not won");
expect(textOf("battle/result/title") === tr("result_win"), "the result does not say so");
// The result's time is the time played when the boss fell, which the HUD still shows. The battle's clock stood still
// through the boss fight; the HUD's went on, so it is the battle's running time, less the result's delay after the win.
const clockShown = textOf("battle/hud/clock");
expect(textOf("battle/result/time") === tr("result_time", clockShown), `the result reads ${textOf("battle/result/time")}`);
expect(outcome.battleTime >= 150, `it ended early, at ${outcome.battleTime} s`);
const [minutes, seconds] = clockShown.split(":").map(Number);
const resultDelay = 2.5;
expect(Math.abs(minutes * 60 + seconds - (outcome.totalTime - resultDelay)) <= 2.5,
    `the HUD's clock ended at ${clockShown} after ${outcome.totalTime} s of battle`);
expect(reported(6).some((report) => report[1] === 2), "no boss wave came");
const kills = Object.fromEntries(outcome.killMonsters);
expect(kills[2] >= 2 && kills[3] > 100, `too few kills: ${JSON.stringify(outcome.killMonsters)}`);
const killed = kills[2] + kills[3];
expect(textOf("battle/hud/kills") === tr("hud_kills", killed), `the HUD counts ${textOf("battle/hud/kills")}, not ${killed}`);
expect(textOf("battle/result/kills") === tr("result_kills", killed), `the result reads ${textOf("battle/result/kills")}`);
expect(reported(8).some((report) => report[3] === 1), "no level-up came");
expect(shown.every((level, i) => level >= 1 && (i === 0 || level >= shown[i - 1])), "the HUD's level went down");
expect(shown.at(-1) > 11, `the HUD's level stopped at ${shown.at(-1)}`);

await tap("battle/result/back");
expect(find("menu/levels/level_1"), "back did not lead to the start screen");

await startLevel(1);
await drive({ steer: () => null, limit: 20000 });
const still = await result();
expect(still.result === 2 && still.battleTime < 150, `standing still did not lose: ${JSON.stringify(still)}`);
await tap("battle/result/back");

// The arena holds the car and the boss long after its outline has gone.
useSeed(3);
await startLevel(1);
await drive({ steer: hunt, until: bossCame, limit: 20000 });
await expectBossArrival();
const arena = pen();
expect(arena, "the boss fought in no arena");
let pushed = 0;
await drive({ steer: () => 0, until: () => ++pushed > 150, limit: 200 });
const { car } = sightings();
expect(car.x < arena[2], `the car drove out of the arena [${arena}] to (${car.x}, ${car.y})`);
await tap("battle/hud/pause");
await tap("battle/pauseBox/quit");
await frames(10);
