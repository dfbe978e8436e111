// The carnival: the car drives itself up the track through gates; the driver steers it from side to side, then
// hunts the boss down before the countdown runs out.
import { battleFrames } from "host";
import { leaveBattle, onReport } from "game/battle.mjs";
import { drive, expect, expectBossArrival, game, hunt, reported, result, startLevel, tap, textOf, tr, units,
    useSeed } from "./support/driver.mjs";

useSeed(2);
await startLevel(5);
const sideways = (frame) => (Math.floor(frame / 120) % 2 ? 0 : 180);
const bossCame = () => reported(6).some((report) => report[1] === 2);
await drive({ steer: sideways, until: bossCame, limit: 20000 });
await expectBossArrival([-4.5 + 1.6, -Infinity, 4.5 - 1.6, Infinity]);
await drive({ steer: hunt, limit: 20000 });
const played = battleFrames() / 60;
const outcome = await result();
expect(outcome.gameMode === 9 && outcome.result === 1, `the carnival was not won: ${JSON.stringify(outcome)}`);
expect(reported(24).length > 0, "no gate was taken");
expect(outcome.battleTime >= 0 && outcome.battleTime <= 40, `the countdown reads ${outcome.battleTime}`);
// The result shows the time played, the countdown's as well as the drive's before it.
const [minutes, seconds] = textOf("battle/result/time").replace(tr("result_time", ""), "").split(":").map(Number);
expect(Math.abs(minutes * 60 + seconds - played) < 1.5,
    `the result reads ${textOf("battle/result/time")} after ${played.toFixed(1)} s of play`);
await tap("battle/result/back");
expect(game.screen === "menu", "back did not lead to the start screen");

// A carnival lost to its countdown, with the car still running, says so: the reports of the countdown's end, as the
// battle sends them, since the car's guns beat the boss before the clock does.
await startLevel(5);
await drive({ steer: sideways, until: bossCame, limit: 20000 });
onReport(7, 0, 3, 100);
onReport(4, 1, 1, 1);
expect(textOf("battle/result/title") === tr("result_time_up"), `the result says ${textOf("battle/result/title")}`);
leaveBattle();

// A car that drives on up the track is at the arena's far fence when the crab comes, at the arena's middle behind it:
// the crab still comes into the view, not below it.
await startLevel(5);
const ahead = (frame) => 90 + 30 * Math.sin(frame / 40);
await drive({ steer: ahead, until: bossCame, limit: 20000 });
await drive({ steer: ahead, until: () => units().some((unit) => unit.name.startsWith("boss_")), limit: 600 });
await expectBossArrival();
leaveBattle();
