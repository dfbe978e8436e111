// A player for scenarios: it presses the game's buttons, steers by touch and answers level-ups.
import { BattleSceneManager, ConfigManager, Scene, Screen } from "native";
import { frames, touch } from "host";
import { game } from "game/state.mjs";

export { game };

/**
 * Every report of the battle that `startLevel` started last, [code, a, b, c], newest last; the car's own come as
 * [100 + code, a, b, 0]. The game keeps none.
 */
export const reports = [];
const gameHears = BattleSceneManager.otherUICallBack;
BattleSceneManager.otherUICallBack = (code, a, b, c) => {
    reports.push([code, a, b, c]);
    gameHears(code, a, b, c);
};
const gameHearsOfTheCar = BattleSceneManager.heroUICallBack;
BattleSceneManager.heroUICallBack = (hero, code, a, b) => {
    reports.push([100 + code, a, b, 0]);
    gameHearsOfTheCar(hero, code, a, b);
};

export function expect(condition, what) {
    if (!condition) throw new Error(what);
}

/** The object at that path of the game's screens, or null. */
export function find(path) {
    return Scene.findRoot("uiRoot").find(`rootLayer/${path}`);
}

export function textOf(path) {
    return find(path)?.getComponent("Text").text;
}

export function tr(id, ...values) {
    let text = ConfigManager.GetTranslateByTs(id, "Translate");
    values.forEach((value, i) => (text = text.split(`#${i + 1}`).join(String(value))));
    return text;
}

/** Frames until `condition()` holds; fails after `limit` frames. */
export async function waitFor(condition, limit, what) {
    for (let frame = 0; frame < limit; ++frame) {
        if (condition()) return frame;
        await frames(1);
    }
    throw new Error(`gave up waiting for ${what}`);
}

export async function tap(path) {
    const object = find(path);
    expect(object?.activeInHierarchy, `no button ${path}`);
    // The middle of its rectangle: the position is its pivot's, and the canvas is 640 design pixels wide.
    const frame = object.getComponent("RectTransform");
    const { x: px, y: py } = frame.screenPosition;
    const { x: rx, y: ry, width, height } = frame.rect;
    const scale = Screen.width / 640;
    const [x, y] = [px + (rx + width / 2) * scale, py + (ry + height / 2) * scale];
    touch("began", x, y);
    await frames(2);
    touch("ended", x, y);
    await frames(2);
}

export async function startLevel(levelId) {
    await waitFor(() => find(`menu/levels/level_${levelId}`), 600, "the start screen");
    reports.length = 0;
    await tap(`menu/levels/level_${levelId}`);
    expect(game.screen === "battle" && game.battle, `level ${levelId} did not start`);
}

export const reported = (code) => reports.filter((report) => report[0] === code);

/**
 * Plays until the result shows, or `until()` holds. `steer(frame)` gives the stick's angle in degrees, or null to
 * let go. Each level-up is answered with its first offer. Gives the frames played.
 */
export async function drive({ steer, until = () => false, limit }) {
    const centre = [270, 300];
    let held = false;
    for (let frame = 0; frame < limit; ++frame) {
        if (find("battle/result") || until()) {
            if (held) touch("ended", ...centre);
            return frame;
        }
        if (find("battle/levelUp/choice_1")) {
            if (held) touch("ended", ...centre);
            held = false;
            // A fresh offer ignores presses for a moment.
            await frames(30);
            await tap("battle/levelUp/choice_1");
            continue;
        }
        const angle = steer(frame);
        if (angle === null) {
            if (held) touch("ended", ...centre);
            held = false;
        } else {
            const radians = (angle * Math.PI) / 180;
            const at = [centre[0] + 80 * Math.cos(radians), centre[1] + 80 * Math.sin(radians)];
            if (!held) {
                touch("began", ...centre);
                held = true;
            }
            touch("moved", ...at);
        }
        await frames(1);
    }
    throw new Error(`no result after ${limit} frames`);
}

/** Wide circles with a turn now and then: the car keeps ahead of the crowd and rams whatever cuts in. */
export const circle = (frame) => (frame * 0.9) % 360;

/** The result as the battle sent it, once it came. */
export async function result() {
    await waitFor(() => game.lastResult, 600, "the battle's result");
    return game.lastResult;
}

const enemyModels = ["monster_", "toad", "boar", "elite_", "boss_"];

/** The children named `name` of each of the objects. */
function childrenNamed(objects, name) {
    const found = [];
    for (const object of objects) {
        for (let i = 0; i < object.childCount; ++i) {
            if (object.childAt(i).name === name) found.push(object.childAt(i));
        }
    }
    return found;
}

/** The battle's units: the children of its layers a > a2 > a2offset > a22; the showcase has layers of its own. */
function units() {
    const container = Scene.find("stageRoot/sceneRoot/battleCtn");
    let layers = container ? [container] : [];
    for (const name of ["a", "a2", "a2offset", "a22"]) layers = childrenNamed(layers, name);
    return layers.flatMap((layer) => [...Array(layer.childCount).keys()].map((i) => layer.childAt(i)))
        .filter((unit) => unit.activeInHierarchy);
}

/** Where the car is, and its enemies as {at, name}; the car is null when it is not on the field. */
export function sightings() {
    let car = null;
    const enemies = [];
    for (const unit of units()) {
        if (unit.name.startsWith("car_rover") && !unit.name.includes("physics")) car = unit.position;
        else if (enemyModels.some((model) => unit.name.startsWith(model)))
            enemies.push({ at: unit.position, name: unit.name });
    }
    return { car, enemies };
}

/** The stick's angle in degrees from the car towards a place. */
export const towards = (car, at) => (Math.atan2(at.y - car.y, at.x - car.x) * 180) / Math.PI;

/** Straight at the nearest enemy: in the tutorial only rams hurt. */
export function hunt() {
    const { car, enemies } = sightings();
    if (!car || enemies.length === 0) return null;
    const distance = ({ at }) => Math.hypot(at.x - car.x, at.y - car.y);
    const nearest = enemies.reduce((best, enemy) => (distance(enemy) < distance(best) ? enemy : best));
    const angle = towards(car, nearest.at);
    // One stuck under the car cannot be rammed: back off, and come at it again.
    if (distance(nearest) < 1.2 && !(hunt.backOff > 0)) hunt.backOff = 40;
    return hunt.backOff > 0 && hunt.backOff-- ? angle + 150 : angle;
}

/** Starts the first drive, which opens with the tutorial, and plays the tutorial to its end. */
export async function playTutorial() {
    await startLevel(6);
    // Whether the car is told to fight back depends on whether it rammed its way out first.
    let prompt = "";
    while (prompt !== tr("guide_collect")) {
        await drive({ steer: hunt, until: () => find("battle/guide/card/go"), limit: 6000 });
        prompt = textOf("battle/guide/card/text");
        await tap("battle/guide/card/go");
    }
    await drive({ steer: circle, until: () => reported(17).length > 0, limit: 3000 });
    await frames(2);
    expect(!find("battle/guide"), `a prompt stayed after the tutorial: ${textOf("battle/guide/text") ?? textOf("battle/guide/card/text")}`);
}
