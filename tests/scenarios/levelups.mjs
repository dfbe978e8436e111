// Level-ups in a row: with every gem worth many levels, an answer often leaves the bar full again, and the next offer
// follows at once. Each offer, the following ones too, ignores a press at first (the driver tries one), says that it
// follows another, and takes a press once its cards show that they take one.
import { BattleDebugTool } from "native";
import { circle, drive, expect, find, startLevel, tap, textOf, tr } from "./support/driver.mjs";

BattleDebugTool.damicSetValue("getExpProp", 40);
await startLevel(1);
let following = 0;
let seen = null;
await drive({
    steer: circle,
    until: () => {
        const title = find("battle/levelUp/title");
        if (title && title !== seen && textOf("battle/levelUp/title") === tr("levelup_again")) ++following;
        seen = title;
        return following >= 3;
    },
    limit: 6000,
});
BattleDebugTool.damicSetValue("getExpProp", 1);
expect(following >= 3, `only ${following} offers followed another at once`);
await tap("battle/hud/pause");
expect(!find("battle/pauseBox"), "the pause menu opened over a level-up offer");
