// Plays whole battles in a row, each with a seed of its own and a way of driving, and measures how they went: the
// balance report and its slice in the tests are made of these records.
import { frames, print } from "host";
import {
    circle, drive, find, hunt, playTutorial, reported, reports, result, sightings, startLevel, tap, textOf, towards, tr,
    useSeed,
} from "./driver.mjs";
import { leaveBattle } from "game/battle.mjs";

/** The start screen's levels by id, and the longest that a battle of each is played, in seconds. */
export const levels = {
    1: { name: "Dust Run", limit: 400 },
    2: { name: "Highway", limit: 400 },
    3: { name: "The Yard", limit: 400 },
    4: { name: "Endless", limit: 600 },
    5: { name: "Carnival", limit: 400 },
    6: { name: "First Drive", limit: 500 },
};

const hpShare = () => {
    const last = reported(101).at(-1);
    return last && last[2] > 0 ? last[1] / last[2] : 1;
};

/** Hunts the nearest monster, but keeps clear of bosses, elites and crowds, and circles while the car is hurt. */
function dodge(frame) {
    const { car, enemies } = sightings();
    if (!car || enemies.length === 0) return circle(frame);
    const distance = ({ at }) => Math.hypot(at.x - car.x, at.y - car.y);
    const big = enemies.filter(({ name }) => name.startsWith("boss_") || name.startsWith("elite_"));
    const close = enemies.filter((enemy) => distance(enemy) < 2.5);
    const threats = [...big.filter((enemy) => distance(enemy) < 5), ...(close.length > 5 ? close : [])];
    if (threats.length > 0) {
        // Away from the middle of the threats, and a little sideways, so that the car goes round them.
        const middle = {
            x: threats.reduce((sum, { at }) => sum + at.x, 0) / threats.length,
            y: threats.reduce((sum, { at }) => sum + at.y, 0) / threats.length,
        };
        return towards(car, middle) + 150;
    }
    if (hpShare() < 0.4) return circle(frame);
    const small = enemies.filter((enemy) => !big.includes(enemy));
    if (small.length === 0) return circle(frame);
    const nearest = small.reduce((best, enemy) => (distance(enemy) < distance(best) ? enemy : best));
    return towards(car, nearest.at);
}

/** The ways of driving: each gives the stick's angle for a frame, or null to let go. */
export const ways = { still: () => null, circle, hunt, dodge };

const shownLevel = () => {
    const text = textOf("battle/hud/exp/level") ?? "";
    return [...Array(1000).keys()].reverse().find((n) => text === tr("hud_level", n)) ?? 0;
};

/**
 * One battle of a level, driven one way, with the seed that the installation's `seed`th battle gets. Gives what it
 * measured; times are seconds of play (the battle running, level-up offers left out).
 */
export async function playBattle(levelId, way, seed) {
    useSeed(seed);
    const record = { level: levelId, way, seed, won: false, survived: false, stuck: false, levelUps: [], lowestHp: 1 };
    const steer = ways[way];
    hunt.backOff = 0;
    let played = 0;
    let bossAt = null;
    let seen = 0;
    const watch = (frame) => {
        played += 1;
        for (; seen < reports.length; ++seen) {
            const [code, a, b] = reports[seen];
            if (code === 8 && reports[seen][3] === 1 && record.levelUps.at(-1) !== played) record.levelUps.push(played);
            if (code === 6 && a === 2 && bossAt === null) bossAt = played;
            if (code === 101 && b > 0) record.lowestHp = Math.min(record.lowestHp, a / b);
        }
        return steer(frame);
    };
    const limit = levels[levelId].limit * 60;
    try {
        if (levelId === 6) {
            await playTutorial();
        } else {
            await startLevel(levelId);
        }
        // The escort car's prompts wait for a press; a way of driving presses them as a player would.
        // A level-up offer over a prompt is answered first.
        const card = () => find("battle/guide/card/go") && !find("battle/levelUp");
        for (let presses = 0; played < limit; ++presses) {
            // Offers and prompts take frames of their own, which the limit of play leaves out.
            await drive({ steer: watch, until: () => card() || played >= limit, limit: 10 * limit });
            if (!card()) break;
            if (presses > 20) throw new Error("a prompt does not go away");
            await tap("battle/guide/card/go");
        }
        // A battle still going at the limit is one that the car survived, which only Endless should see.
        record.survived = !find("battle/result") && played >= limit;
        record.stuck = !find("battle/result") && !record.survived;
        if (find("battle/result")) {
            const outcome = await result();
            record.won = outcome.result === 1;
            record.battleTime = outcome.battleTime;
            record.kills = (outcome.killMonsters ?? []).reduce((sum, [, count]) => sum + count, 0);
        }
    } catch (error) {
        record.stuck = true;
        record.error = String(error.message ?? error);
    }
    // A battle without a result counts the kills that the HUD was told of.
    record.kills ??= reported(10).at(-1)?.[1] ?? 0;
    record.time = played / 60;
    record.hudLevel = shownLevel();
    record.wave = reported(7).at(-1)?.[2] ?? 0;
    if (bossAt !== null) record.bossFight = (played - bossAt) / 60;
    // The opening level-up, which comes before any experience, is not one that the player earned.
    if (reported(23).length > 0) record.levelUps.shift();
    record.levelUps = record.levelUps.map((frame) => Math.round((frame / 60) * 10) / 10);
    record.lowestHp = Math.round(record.lowestHp * 100);
    if (find("battle/result/back")) {
        await tap("battle/result/back");
    } else {
        leaveBattle();
    }
    await frames(10);
    return record;
}

/** Plays each [level, way, seed] in turn and prints a line for each: "balance {...}". */
export async function report(battles) {
    const records = [];
    for (const [levelId, way, seed] of battles) {
        const record = await playBattle(levelId, way, seed);
        print(`balance ${JSON.stringify(record)}`);
        records.push(record);
    }
    return records;
}
