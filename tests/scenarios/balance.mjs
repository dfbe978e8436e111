// A slice of the balance report with fixed seeds, checked against what the levels are tuned for: standing still is
// wrecked before the boss; driving wins some runs and loses others, or nearly; the first level-up comes early, a level
// ends near level 20, and a boss holds out for a while. Endless wrecks a hunting car once its waves have grown, and the
// carnival's boss falls before its countdown when the car keeps to the middle of the track.
import { playBattle } from "./support/balance.mjs";
import { expect } from "./support/driver.mjs";
import { print } from "host";

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const half = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2;
};
const within = (value, low, high, what) => expect(value >= low && value <= high, `${what}: ${value}, not ${low} to ${high}`);

for (const level of [1, 2, 3]) {
    const still = await playBattle(level, "still", 1);
    expect(!still.won && still.bossFight === undefined, `level ${level}: standing still reached the boss or won`);
    const driven = [];
    for (const way of ["circle", "hunt"]) {
        for (const seed of [1, 2, 3, 4]) driven.push(await playBattle(level, way, seed));
    }
    const shown = driven.map(({ way, seed, won, time, hudLevel, bossFight, lowestHp }) =>
        ({ way, seed, won, time: Math.round(time), hudLevel, bossFight: Math.round(bossFight ?? -1), lowestHp }));
    print(`balance slice ${level}: ${JSON.stringify(shown)}`);
    const wins = driven.filter((record) => record.won).length;
    within(wins, 1, driven.length, `level ${level}: driven wins of ${driven.length}`);
    // Eight runs cannot tell a rate near the top of the bound from one above it: a run won with a tenth of the car's
    // hp left is one that could as well have been lost.
    expect(driven.some((record) => !record.won || record.lowestHp <= 10),
        `level ${level}: every driven car won with hp to spare`);
    expect(driven.every((record) => !record.stuck && !record.survived), `level ${level}: a battle did not end`);
    within(median(driven.map((record) => record.levelUps[0] ?? Infinity)), 8, 16, `level ${level}: first level-up`);
    within(median(driven.map((record) => record.hudLevel)), 12, 25, `level ${level}: level at the end`);
    const fights = driven.filter((record) => record.bossFight !== undefined).map((record) => record.bossFight);
    expect(fights.length > 0, `level ${level}: no driven car reached the boss`);
    within(median(fights), 20, 60, `level ${level}: boss fight`);
}

const endless = await playBattle(4, "hunt", 1);
expect(!endless.survived && endless.wave > 6, `endless ended at wave ${endless.wave}, survived: ${endless.survived}`);
const carnival = await playBattle(5, "still", 1);
expect(carnival.won && carnival.bossFight >= 8, `the carnival: ${JSON.stringify(carnival)}`);
