// A player for scenarios: it presses the game's buttons, steers by touch and answers level-ups.
import { BattleSceneManager, CameraTools, ConfigManager, Scene, Screen, StoredSettings } from "native";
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

/** The next battle gets the seed of an installation's `seed`th battle. */
export function useSeed(seed) {
    StoredSettings.setInt("battles", seed - 1);
    StoredSettings.save();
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
        const offer = find("battle/levelUp/choice_1");
        if (offer) {
            if (held) touch("ended", ...centre);
            held = false;
            // A fresh offer ignores presses for a moment, also one that follows the answer to another at once. One
            // found as the drive begins may have stood for a while.
            if (frame > 0) {
                await tap("battle/levelUp/choice_1");
                expect(find("battle/levelUp/choice_1") === offer, "a fresh level-up offer took a press at once");
            }
            // Its cards show when they take presses.
            await waitFor(() => offer.getComponent("Button").interactable, 120, "the offer to take presses");
            await tap("battle/levelUp/choice_1");
            expect(find("battle/levelUp/choice_1") !== offer, "a level-up offer ignored a press");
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
export function units() {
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

/** The hunt, letting go after each ram for a while, so that what was rammed at full speed slides as far as it will. */
export const huntAndCoast = (frame) => (frame % 120 < 70 ? hunt() : null);

/**
 * The fences of an arena, a tutorial wave's pen or a boss's, as [left, bottom, right, top] in world units, or null while
 * none stands. Its side fences stand at the middle of its sides and its end fences at the middle of its ends, so the
 * outermost of the four bound it either way. (Their names, "bossObstacle" and "bossObstacle1" and a number, do not
 * tell the sides from the ends.)
 */
export function pen() {
    const fences = units().filter((unit) => unit.name.startsWith("bossObstacle")).map((fence) => fence.position);
    if (fences.length < 4) return null;
    const xs = fences.map(({ x }) => x), ys = fences.map(({ y }) => y);
    return [Math.min(...xs), Math.min(...ys), Math.max(...xs), Math.max(...ys)];
}

/** Fails when an enemy stands outside the pen of the tutorial's wave, out of the player's reach. */
function expectAllPenned() {
    const fence = pen();
    if (!fence) return false;
    const [left, bottom, right, top] = fence;
    for (const { at, name } of sightings().enemies) {
        const inside = at.x > left && at.x < right && at.y > bottom && at.y < top;
        expect(inside, `${name} left the tutorial's pen [${fence}] for (${at.x}, ${at.y})`);
    }
    return true;
}

/**
 * The tutorial's opening: the car drives itself up to its first wave, which is penned in once it gets there. The camera
 * waits where the car stops and follows it from then on without a jump, so the car arrives in the middle of the view.
 */
async function expectDriveInToTheMiddle() {
    const camera = CameraTools.getMainCamera().object;
    let before = camera.position;
    await waitFor(() => {
        const at = camera.position;
        const jump = Math.hypot(at.x - before.x, at.y - before.y);
        expect(jump < 0.2, `the camera jumped by ${jump.toFixed(2)} during the drive-in`);
        before = at;
        return pen();
    }, 600, "the first wave's pen");
    const { car } = sightings();
    const off = Math.hypot(car.x - before.x, car.y - before.y);
    expect(off < 0.2, `the car arrived ${off.toFixed(2)} from the middle of the view`);
}

/**
 * Starts the first drive, which opens with the tutorial, and plays the tutorial to its end, steered by `steer`
 * (the hunt unless given). Every monster that the tutorial needs stays in its pen. While the car cannot be steered,
 * from the first wave's end to the prompt after it, the finger is lifted as a player's is, unless `steerThrough`.
 */
export async function playTutorial({ steer = hunt, steerThrough = false } = {}) {
    await startLevel(6);
    await expectDriveInToTheMiddle();
    let pens = 0;
    // The frames played since the first wave's prompt went, when the second wave came round the car.
    let surrounded = 0;
    const penned = (frame) => {
        pens += expectAllPenned();
        const prompted = find("battle/guide");
        if (!prompted || surrounded > 0) surrounded += 1;
        return steerThrough || prompted ? steer(frame) : null;
    };
    // The second wave surrounds the car, which cannot fight until it is told to: by a card that waits for a press, or
    // at once, with no card, when the car is being steered by then or has rammed one of them dead. A car coasting on
    // from the first wave may beat the whole wave before the card is due, seven seconds on.
    let prompt = "", toldToFight = false;
    while (prompt !== tr("guide_collect")) {
        await drive({ steer: penned, until: () => find("battle/guide/card/go"), limit: 6000 });
        prompt = textOf("battle/guide/card/text");
        if (prompt === tr("guide_surrounded")) {
            toldToFight = true;
            // By then the camera is back from its close look, and shows the wave standing in its pen.
            const size = CameraTools.getMainCamera().orthographicSize;
            expect(Math.abs(size - 10) < 0.01, `the camera is still close in, at ${size}, when the car may fight`);
        }
        await tap("battle/guide/card/go");
    }
    if (steerThrough) expect(!toldToFight, "a card told a car already being steered to fight back");
    else expect(toldToFight || surrounded < 7 * 60, `the car was never told to fight back, ${surrounded} frames on`);
    expect(pens > 0, "the tutorial's waves stood in no pen");
    await drive({ steer: circle, until: () => reported(17).length > 0, limit: 3000 });
    await frames(2);
    expect(!find("battle/guide"), `a prompt stayed after the tutorial: ${textOf("battle/guide/text") ?? textOf("battle/guide/card/text")}`);
}

/** The world units of the screen that the HUD's top bar covers, in the view of a camera of that half height. */
function hudHeight(halfHeight) {
    const canvasHeight = (640 * Screen.height) / Screen.width;
    return (find("battle/hud").getComponent("RectTransform").rect.height / canvasHeight) * 2 * halfHeight;
}

/** How far the crab boss reaches up from the point it stands on, and to either side of it, in world units. */
const bossReach = 2.5, bossHalfWidth = 1.6;

/**
 * Once the boss wave has come, waits for its boss and checks where it arrives: below the HUD, all of it within the view
 * across, and inside `walls` ([left, bottom, right, top] in world units) when the level has them.
 */
export async function expectBossArrival(walls = null) {
    const boss = () => units().find((unit) => unit.name.startsWith("boss_"));
    await waitFor(boss, 600, "the boss");
    const at = boss().position;
    const camera = CameraTools.getMainCamera();
    const view = camera.object.position;
    const halfHeight = camera.orthographicSize;
    const halfWidth = (halfHeight * Screen.width) / Screen.height;
    const where = `the boss arrived at (${at.x}, ${at.y}), the view's middle is (${view.x}, ${view.y})`;
    expect(at.y + bossReach < view.y + halfHeight - hudHeight(halfHeight), `${where}: under the HUD`);
    expect(at.y > view.y - halfHeight, `${where}: below the view`);
    expect(Math.abs(at.x - view.x) + bossHalfWidth < halfWidth,
        `${where}: not all of it in the view, ${halfWidth.toFixed(2)} to either side`);
    if (walls) {
        const [left, bottom, right, top] = walls;
        expect(at.x > left && at.x < right && at.y > bottom && at.y < top, `${where}: outside the walls [${walls}]`);
    }
}
