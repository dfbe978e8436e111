// Plays the first level as tests/scenarios/normal.mjs does, taking the first offer of each level-up, and prints the
// choices made by two minutes of battle as the rows of the bench's table of them:
//     build/release/bin/scenario tests/scenarios/support/choices.mjs
import { circle, drive, game, reported, startLevel } from "./driver.mjs";
import { print } from "host";

const gainSkill = 14;
const seconds = 120;

await startLevel(1);
const battle = game.battle;
const receive = battle.receiveUIHandle.bind(battle);
const rows = [];
battle.receiveUIHandle = (code, a, b, c, d) => {
    if (code === gainSkill) rows.push(`    {${a}, ${b}, ${c === 1}},`);
    return receive(code, a, b, c, d);
};
const second = () => reported(7).at(-1)?.[1] ?? 0;
await drive({ steer: circle, until: () => second() >= seconds, limit: 20000 });
print(`${rows.length} choices by second ${second()}:\n${rows.join("\n")}`);
