// Ten seconds of the HUD's clock in the desert level, in a window on the real clock, steered as a player steers. The
// HUD's clock, the battle's logic frames and a timer of the game keep to the system's clock, which the game does not
// read, and the main thread sleeps between frames rather than running flat out.
// A busy machine makes a game late, never early: what is measured against the wall is bounded on the side that
// lateness cannot cross, and what the game counts is compared both ways with what else it counts.
import { circle, drive, expect, game, startLevel, textOf } from "./support/driver.mjs";
import { battleFrames, frames, headless, print, processorMs, systemMs, timer } from "host";
import { CommonUtil } from "native";

expect(!headless(), "this scenario plays in a window: run it with --window");

/** Ours and the system's date, read around ours so that a pause between the readings cannot fail it. */
function expectClockIsTheSystems(when) {
    const before = systemMs(), ours = CommonUtil.GetMiniStampToTs(), after = systemMs();
    expect(ours >= before - 2 && ours <= after + 2, `${when}, the clock says ${ours} and the system ${before}`);
}

/** The HUD's "m:ss" in seconds. */
function hudSeconds() {
    const [minutes, seconds] = (textOf("battle/hud/clock") ?? "").split(":").map(Number);
    return minutes * 60 + seconds;
}

const seconds = 10;
const allowance = 1.1;

expectClockIsTheSystems("at the start");
await startLevel(1);

// Every engine frame: the wall's time, the logic frames and the HUD. A frame in which no logic frame ran was paused
// (a level-up offer stands), and its time is not the battle's.
const samples = [];
let sampling = true;
const sampler = (async () => {
    while (sampling) {
        samples.push({ wall: systemMs(), frames: battleFrames(), hud: hudSeconds(), cpu: processorMs() });
        await frames(1);
    }
})();

// A timer of the game's timer service, over and over: it may fire late on a busy machine, never early.
const timerMs = 1000;
const timerWaits = [];
const timers = (async () => {
    while (sampling) {
        const set = systemMs();
        await timer(timerMs);
        timerWaits.push(Math.round(systemMs() - set));
    }
})();

// From one tick of the HUD's clock to the one ten seconds on, so that its whole seconds measure to a frame.
const initialHud = hudSeconds();
await drive({ steer: circle, until: () => hudSeconds() > initialHud, limit: 600 });
const startHud = hudSeconds();
const played = await drive({ steer: circle, until: () => hudSeconds() >= startHud + seconds, limit: 6000 });
expect(!game.lastResult, "the battle ended within the measured time");
await frames(2);
sampling = false;
await Promise.all([sampler, timers]);
expectClockIsTheSystems("at the end");

const first = samples.findIndex((sample) => sample.hud === startHud);
const last = samples.findIndex((sample) => sample.hud === startHud + seconds);
const span = samples.slice(first, last + 1);
const [start, end] = [span[0], span.at(-1)];
const wallMs = Math.round(end.wall - start.wall);
let runningMs = 0;
for (let i = 1; i < span.length; ++i) {
    if (span[i].frames > span[i - 1].frames) runningMs += span[i].wall - span[i - 1].wall;
}
runningMs = Math.round(runningMs);
const hud = end.hud - start.hud;
const logicFrames = end.frames - start.frames;
const engineFrames = span.length - 1;
const cpuMs = end.cpu - start.cpu;
print(`realtime: ${hud} s on the HUD, ${logicFrames} logic and ${engineFrames} engine frames in ${wallMs} ms ` +
    `(${runningMs} ms unpaused, ${played} frames steered); the main thread used ${cpuMs.toFixed(0)} ms; ` +
    `timers of ${timerMs} ms took ${timerWaits.join(", ")} ms`);

expect(hud === seconds, `the HUD's clock went from ${startHud} to ${end.hud}`);
// Each logic frame is a sixtieth of the HUD's second, both ways.
expect(Math.abs(logicFrames / 60 - hud) <= hud * (allowance - 1),
    `${logicFrames} logic frames for ${hud} s on the HUD`);
expect(hud * 1000 <= runningMs * allowance, `${hud} s on the HUD in ${runningMs} ms`);
expect(logicFrames * 1000 / 60 <= runningMs * allowance, `${logicFrames} logic frames in ${runningMs} ms`);
expect(engineFrames * 1000 / 60 <= wallMs * allowance, `${engineFrames} engine frames in ${wallMs} ms`);
expect(timerWaits.length >= 2 && timerWaits.every((waited) => waited >= timerMs - 2),
    `timers of ${timerMs} ms fired after ${timerWaits.join(", ")} ms`);
// A frame's work takes a fraction of its sixtieth of a second; the rest is slept.
expect(cpuMs < wallMs * 0.6, `the main thread used ${cpuMs.toFixed(0)} ms of processor time in ${wallMs} ms`);
