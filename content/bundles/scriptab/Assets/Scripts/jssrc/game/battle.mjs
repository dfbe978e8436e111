// A battle's screen: the HUD, the level-up choice, pause, the tutorial's prompts and the result.
import { BattleDebugTool, BattleSceneManager, ConfigManager, ShaderTools, StoredSettings, Time, isAlive } from "native";
import { equipsOf, heroDescription, openMenu, userEquips } from "./menu.mjs";
import { game } from "./state.mjs";
import { clock, tr } from "./text.mjs";
import { button, clear, colours, cover, discard, icon, label, node, onPointer, panel, playSound, setText, strip }
    from "./ui.mjs";
import { TutorialGuide } from "./tutorial.mjs";

// Commands to the battle.
const PAUSE = 3, REVIVE = 5, TOUCH_DOWN = 10, TOUCH_MOVE = 11, TOUCH_UP = 12, GAIN_SKILL = 14, SKIP_LEVEL_UP = 22;

/** The skill that the car starts the tutorial with. */
const guideSkill = 14000;

/** Everything about the battle being played; null between battles. */
let run = null;

function table(name) {
    return JSON.parse(ConfigManager.GetAllCfgDataToString(name, false) ?? "{}");
}

/** A small generator of its own, so that a seed gives the same offers every time. */
function randomFrom(seed) {
    let state = seed >>> 0 || 1;
    return () => {
        state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
        return state / 4294967296;
    };
}

/** Each battle of an installation gets the next seed. */
function nextSeed() {
    const count = StoredSettings.getInt("battles", 0) + 1;
    StoredSettings.setInt("battles", count);
    StoredSettings.save();
    return 7919 * count;
}

export function startBattle(level) {
    clear(game.layer);
    game.screen = "battle";
    game.lastResult = null;
    const seed = nextSeed();
    const wearing = userEquips();
    const description = {
        gameMode: level.gameMode, stageId: 1, levelId: level.levelId,
        formation: { heros: { 1: "car" } },
        heros: { car: heroDescription(), 101: { id: "101", heroId: "101", level: 1, star: 1 } },
        userData: {
            equipInfos: wearing.map((_, i) => String(i)),
            equips: Object.fromEntries(
                wearing.map((piece, i) => [String(i), { id: piece.equipId, quality: piece.quality, level: 1 }])),
        },
        rogueData: { seed },
        isGuide: level.isGuide === true,
        battleSpeed: StoredSettings.getFloat("battleSpeed", 1) || 1,
        funcSkills: level.gameMode === 9 || level.isGuide ? [] : ["1"],
    };
    run = {
        level, description, random: randomFrom(seed), passives: {}, passiveSlots: 0,
        skills: level.isGuide ? { 10000: 1, [guideSkill]: 1 } : { 10000: 1 },
        guideFrames: 0, frame: 0, shownSeconds: 0, answeredAt: -Infinity, carHp: Infinity, flashUntil: 0, choosing: false, paused: false, over: false, revived: false, kills: 0, wave: 1, second: 0, played: 0, step: 1,
        levelsTaken: 0, bossFight: false, bossSeconds: 0,
    };
    buildHud();
    run.entering = true;
    try {
        game.battle = BattleSceneManager.enterBattle(JSON.stringify(description), game.container, game.barLayer);
    } finally {
        run.entering = false;
    }
    // Entering turns on the speed read-out, which is for developers.
    BattleDebugTool.isDebug = false;
    // A report during the entry may have asked to leave, which only now can be done.
    if (run.leaving) return leaveBattle();
    game.battle?.addEquips(JSON.stringify(equipsOf()), false);
    run.guide = level.isGuide ? new TutorialGuide(run, screen(), (code, ...values) => send(code, ...values)) : null;
}

function screen() {
    return game.layer.find("battle");
}

function send(code, a = 0, b = 0, c = 0, d = 0) {
    if (game.battle && run) game.battle.receiveUIHandle(code, a, b, c, d);
}

function buildHud() {
    const view = node(game.layer, "battle", { anchor: [[0, 0], [1, 1]], size: [0, 0] });
    // The steering pad: all of the screen behind the HUD. The battle reads the finger itself.
    const pad = cover(view, "touchPad", "#00000000");
    onPointer(pad, 2, () => ((run.steering = true), send(TOUCH_DOWN)));
    onPointer(pad, 5, () => send(TOUCH_MOVE));
    onPointer(pad, 3, () => ((run.steering = false), send(TOUCH_UP)));

    const hud = node(view, "hud", { anchor: [[0, 1], [1, 1]], pivot: [0.5, 1], size: [0, 150] });
    // A dim strip under the top row keeps the white texts readable over light ground.
    const shade = panel(hud, "shade", "#0b0d1270", { anchor: [[0, 1], [1, 1]], pivot: [0.5, 1], size: [0, 104] });
    shade.getComponent("Image").raycastTarget = false;
    // Placed from the top: `x` is the share across that it hangs from, `at` its offset.
    const top = (x, at, size) => ({ anchor: [x, 1], pivot: [x, 1], size, at });
    const across = { anchor: [[0, 1], [1, 1]], pivot: [0.5, 1], size: [-24, 22], at: [0, -12] };
    const bar = panel(hud, "exp", "#00000088", across);
    const fill = panel(bar, "fill", colours.exp,
        { anchor: [[0, 0], [0, 1]], pivot: [0, 0.5], size: [0, -6], at: [3, 0] });
    fill.getComponent("Image").raycastTarget = false;
    label(bar, "level", tr("hud_level", 1), { size: 18, bold: true });
    // The tutorial has no clock until it ends.
    const time = run.level.isGuide ? "" : clock(0);
    label(hud, "clock", time, { size: 44, bold: true, place: top(0.5, [0, -40], [220, 56]) });
    label(hud, "wave", tr("hud_wave", 1), { size: 26, align: 3, place: top(0, [18, -46], [220, 40]) });
    label(hud, "kills", tr("hud_kills", 0), { size: 26, align: 5, place: top(1, [-96, -46], [200, 40]) });
    const pause = button(hud, "pause", "", openPause,
        { place: { anchor: [1, 1], pivot: [1, 1], size: [72, 72], at: [-14, -40] }, fill: colours.buttonBlue });
    icon(pause, "icon", "img_ui", "Assets/Images/ui/icon_pause.png", { size: [40, 40] });
    const hp = panel(hud, "bossHp", "#000000aa", top(0.5, [0, -104], [420, 26]));
    panel(hp, "fill", colours.danger, { anchor: [[0, 0], [1, 1]], size: [-6, -6] });
    label(hp, "name", tr("hud_boss"), { size: 18, bold: true });
    hp.setActive(false);
    label(view, "banner", "", { size: 40, bold: true, colour: colours.gold, place: strip(220, 80) });
}

function hud(path) {
    return screen()?.find(`hud/${path}`);
}

function banner(text, seconds = 2) {
    const field = screen()?.find("banner")?.getComponent("Text");
    if (!field) return;
    field.text = text;
    run.bannerUntil = run.second + seconds;
    run.bannerSeconds = seconds;
}

// ------------------------------------------------------------------------------------------------ reports

// What the HUD shows is taken as each report comes; none is kept, since a long battle makes hundreds of thousands.
export function onReport(code, a, b, c) {
    if (!run || game.screen !== "battle") return;
    if (code === 4) return gameOver(a === 0);
    // The kill that wins the level is counted after the win is reported, so kills go on counting behind the result.
    if (code === 10) {
        run.guide?.onKill();
        return showKills(a);
    }
    // Behind the result the HUD holds what it showed when the battle ended.
    if (run.over) return;
    if (code === 6) {
        if (a === 2) playSound("warning");
        // In the carnival the boss must fall before the clock, which now counts down, runs out.
        if (a === 2 && run.level.gameMode === 9) run.bossCountdown = true;
        else if (a === 2) startBossFight();
        return banner(tr(a === 2 ? "hud_boss_coming" : "hud_horde"));
    }
    if (code === 7) {
        // While the carnival's boss is fought the clock counts down, and the time played goes on.
        run.played = run.bossCountdown ? run.played + 1 : a + Math.floor(run.bossSeconds);
        run.second = a;
        run.wave = b;
        setText(screen(), "hud/clock", run.bossCountdown ? tr("hud_countdown", a) : clock(run.played));
        setText(screen(), "hud/wave", tr("hud_wave", b));
        return;
    }
    if (code === 8) return onExperience(a, b, c === 1);
    if (code === 11) return showBossHp(a, b);
    if (code === 15) {
        run.bossCountdown = false;
        run.bossFight = false;
        return hud("bossHp").setActive(false);
    }
    if (code === 17 || code === 21) return run.guide?.onReport(code, a);
}

export function onHeroReport(hero, code, a, b) {
    if (!run) return;
    if (code === 0) run.carMade = true;
    if (code === 1) {
        if (a < run.carHp) flashCar();
        run.carHp = a;
    }
}

function showKills(count) {
    run.kills = count;
    setText(screen(), "hud/kills", tr("hud_kills", count));
    const box = screen()?.find("result");
    if (box) setText(box, "kills", tr("result_kills", count));
}

// ------------------------------------------------------------------------------------------------ the car

/** The colour transform of a hit on the car: reddened and lightened, fading back to its own colours. */
const hitTint = [1, 0.45, 0.45, 1, 0.55, 0.12, 0.12, 0];
const hitFlashFrames = 14;
const colourTransform = 1, normalTween = 1;

/** The car's model in the battle's layer of units, found once a battle. */
function carModel() {
    if (run.carModel && isAlive(run.carModel)) return run.carModel;
    const name = (run.carSpine ??= table("Hero")[heroDescription().heroId]?.spine ?? "car_rover");
    // The units lie in the layers a > a2 > a2offset > a22 of the container, which holds those of the showcase too.
    const children = (object) => [...Array(object.childCount).keys()].map((i) => object.childAt(i));
    let layers = [game.container];
    for (const layer of ["a", "a2", "a2offset", "a22"]) {
        layers = layers.flatMap(children).filter((found) => found.name === layer);
    }
    for (const unit of layers.flatMap(children)) {
        if (unit.activeInHierarchy && unit.name.startsWith(name) && !unit.name.includes("physics") && unit.find("model")) {
            return (run.carModel = unit.find("model"));
        }
    }
    return null;
}

/** A hit on the car flashes the whole car, which its small health bar alone did not make plain. */
function flashCar() {
    if (run.flashUntil > run.frame) return;
    const model = carModel();
    if (!model) return;
    run.flashUntil = run.frame + hitFlashFrames;
    ShaderTools.setOneObjColorTween(model, hitFlashFrames, colourTransform, normalTween, hitTint, [], [], true, 0);
}

/** A message's JSON text, which the battle's events quote once more; null when it is none. */
export function readPayload(payload) {
    try {
        const data = JSON.parse(payload ?? "null");
        return typeof data === "string" ? JSON.parse(data) : data;
    } catch {
        return null;
    }
}

export function onBattleEvent(name, payload) {
    const data = readPayload(payload);
    if (name === "CS_CALL_TS_BATTLE_EVENT_BATTLE_END" && data && data.result !== 0) {
        game.lastResult = data;
        if (run) showResultNumbers(data);
    }
    if (name === "CS_CALL_TS_BATTLE_EVENT_WAVE_MONSTER_DIED") run?.guide?.onWaveCleared(data?.wave);
}

/** The most battle time that one engine frame runs at speed 1: three logic frames. */
const mostCaughtUpSeconds = 3 / 60;

export function tickBattle() {
    if (!run) return;
    // What the screen shows lasts for seconds of the engine's time, whatever the frame rate.
    const seconds = Time.deltaTime;
    if (run.bannerSeconds > 0 && (run.bannerSeconds -= seconds) <= 0) setText(screen(), "banner", "");
    if (run.offerSeconds > 0 && (run.offerSeconds -= seconds) <= 0) run.offerCards?.forEach(waken);
    ++run.frame;
    run.shownSeconds += seconds;
    // In the tutorial guns stay silent; the car brings a frost pulse, which works, for the enemies it cannot reach.
    // The car may be made while the battle is entered, before its controller is known, so this waits a frame.
    if (run.guide && run.carMade && !run.gaveGuideSkill && game.battle && ++run.guideFrames > 60) {
        run.gaveGuideSkill = true;
        send(GAIN_SKILL, guideSkill, 1, 1, 0);
    }
    // The battle's own time stands still while it is paused, runs faster at a higher speed, and after a stall makes up
    // no more than its three logic frames an engine frame.
    const paused = run.paused || run.choosing;
    const battleSeconds = paused ? 0 : Math.min(seconds, mostCaughtUpSeconds) * (run.description.battleSpeed ?? 1);
    run.guide?.tick(battleSeconds);
    if (run.bossFight && !run.over) countBossFight(battleSeconds);
}

// ------------------------------------------------------------------------------------------------ the clock

/**
 * The battle's clock stands still from a boss wave's entry to the first death among its units. The HUD's clock goes on
 * meanwhile with the time played, so that a fight shows its length, and keeps those seconds once the battle's clock
 * runs again; the wave it shows is the boss's.
 */
function startBossFight() {
    run.bossFight = true;
    setText(screen(), "hud/wave", tr("hud_wave_boss"));
}

function countBossFight(battleSeconds) {
    run.bossSeconds += battleSeconds;
    const played = run.second + Math.floor(run.bossSeconds);
    if (played === run.played) return;
    run.played = played;
    setText(screen(), "hud/clock", clock(played));
}

function showBossHp(hp, maxHp) {
    const bar = hud("bossHp");
    bar.setActive(hp > 0);
    bar.find("fill").getComponent("RectTransform").anchorMax = { x: maxHp > 0 ? Math.max(0, hp / maxHp) : 0, y: 1 };
}

// ------------------------------------------------------------------------------------------------ level-ups

function onExperience(percent, step, levelledUp) {
    hud("exp/fill").getComponent("RectTransform").anchorMax = { x: Math.min(1, percent / 100), y: 1 };
    // The opening level-up counts from -1; the player's first level is 1. The step stops at the last row of the table
    // of experience while level-ups go on, so past it the level-ups taken count, and one more while an offer stands.
    const taken = run.levelsTaken + (levelledUp ? 1 : 0);
    setText(screen(), "hud/exp/level", tr("hud_level", Math.max(1, step + 1, taken)));
    run.step = step;
    if (!levelledUp || run.over) return;
    // The battle waits while an offer stands, so a level-up reported meanwhile comes from the answer itself: the bar
    // is full again, and the next offer follows at once.
    if (run.choosing) run.nextOffer = true;
    else offerChoice();
}

/** Up to three skills or passives to take or raise, drawn from the table of choices. */
function drawChoices() {
    const all = Object.values(table("SkillChoice")).filter((row) => {
        const owned = row.kind === 1 ? run.skills[row.id] : run.passives[row.id]?.level;
        return (owned ?? 0) < row.maxLevel;
    });
    const picked = [];
    while (picked.length < 3 && all.length > 0) {
        picked.push(...all.splice(Math.floor(run.random() * all.length), 1));
    }
    return picked;
}

/**
 * Seconds during which a new offer takes no press, so that a finger still steering does not pick by accident; its
 * cards show greyed meanwhile. One that follows another at once, from the answer itself or from the next gem, looks
 * the same, so it waits longer, for the second tap of a player who thought the first had gone astray. A press counts
 * only when it also began after them.
 */
const offerGuardSeconds = 0.4, followingOfferGuardSeconds = 0.8, followingWithinSeconds = 1;

/** A card that takes presses again. */
function waken(card) {
    if (isAlive(card)) card.getComponent("Button").interactable = true;
}

function offerChoice() {
    const following = run.nextOffer || run.shownSeconds - run.answeredAt < followingWithinSeconds;
    run.choosing = true;
    run.nextOffer = false;
    run.offerSeconds = following ? followingOfferGuardSeconds : offerGuardSeconds;
    run.offerCards = [];
    send(PAUSE, 1);
    const choices = drawChoices();
    const box = cover(screen(), "levelUp", colours.dim);
    const armed = new Set();
    const arm = (card) => {
        card.getComponent("Button").interactable = false;
        run.offerCards.push(card);
        onPointer(card, 2, () => (run.offerSeconds > 0 ? armed.delete(card) : armed.add(card)));
    };
    const pick = (card, row) => () => armed.has(card) && answer(row);
    const title = tr(following ? "levelup_again" : "levelup_title");
    label(box, "title", title, { size: 40, bold: true, colour: colours.gold, place: strip(330, 60) });
    if (choices.length === 0) {
        const card = button(box, "choice_1", tr("levelup_none"), () => pick(card, null)(), { place: { size: [360, 90] } });
        arm(card);
        return;
    }
    choices.forEach((row, i) => {
        const level = (row.kind === 1 ? run.skills[row.id] : run.passives[row.id]?.level) ?? 0;
        const card = button(box, `choice_${i + 1}`, "", () => pick(card, row)(),
            { place: { size: [560, 150], at: [0, 180 - i * 170] }, fill: colours.card });
        arm(card);
        icon(card, "icon", "img_skillicon", `Assets/Images/skillicon/${row.icon}.png`,
            { anchor: [0, 0.5], pivot: [0, 0.5], size: [118, 118], at: [16, 0] });
        // The card is light, so its texts are dark and plain; the name and the rank share its upper line.
        const text = (y, height) =>
            ({ anchor: [[0, 0.5], [1, 0.5]], pivot: [0, 0.5], size: [-170, height], at: [150, y] });
        const rank = level === 0 ? tr("levelup_new") : tr("levelup_rank", level + 1);
        label(card, "name", tr(row.name), { size: 30, bold: true, colour: "#b4480f", shadow: false, align: 3,
            place: text(28, 44) });
        label(card, "rank", rank, { size: 22, bold: true, colour: "#2e8a2e", shadow: false, align: 5,
            place: { ...text(28, 40), size: [-180, 40] } });
        label(card, "desc", tr(row.desc), { size: 22, colour: "#4a3424", shadow: false, align: 3,
            place: text(-22, 40) });
    });
}

function answer(row) {
    if (run.offerSeconds > 0) return;
    run.offerCards = null;
    run.answeredAt = run.shownSeconds;
    discard(screen().find("levelUp"));
    playSound("pick");
    run.levelsTaken += 1;
    if (!row) {
        send(SKIP_LEVEL_UP);
    } else if (row.kind === 1) {
        run.skills[row.id] = (run.skills[row.id] ?? 0) + 1;
        send(GAIN_SKILL, Number(row.id), run.skills[row.id], 1, 1);
    } else {
        const held = (run.passives[row.id] ??= { level: 0, slot: ++run.passiveSlots });
        held.level += 1;
        send(GAIN_SKILL, Number(row.id), held.level * 10000 + held.slot, 0, 1);
    }
    run.choosing = false;
    if (run.over) return;
    if (run.nextOffer) return offerChoice();
    if (!run.paused) send(PAUSE, 0);
}

// ------------------------------------------------------------------------------------------------ pause

function openPause() {
    if (run.over || run.choosing || screen().find("pauseBox")) return;
    run.paused = true;
    send(PAUSE, 1);
    const box = cover(screen(), "pauseBox", colours.dim);
    panel(box, "card", colours.panel, { size: [440, 420], at: [0, 70] });
    label(box, "title", tr("pause_title"), { size: 56, bold: true, place: strip(200, 80) });
    button(box, "resume", tr("pause_resume"), () => {
        discard(box);
        run.paused = false;
        send(PAUSE, 0);
    }, { place: { size: [320, 90], at: [0, 40] } });
    button(box, "quit", tr("pause_quit"), leaveBattle,
        { place: { size: [320, 90], at: [0, -80] }, fill: colours.buttonRed });
}

// ------------------------------------------------------------------------------------------------ the result

function gameOver(won) {
    if (run.over) return;
    run.over = true;
    run.won = won;
    discard(screen().find("levelUp"));
    discard(screen().find("pauseBox"));
    // A banner would show through the result's card.
    run.bannerSeconds = 0;
    setText(screen(), "banner", "");
    playSound(won ? "victory" : "defeat");
    const box = cover(screen(), "result", colours.dim);
    panel(box, "card", colours.panel, { size: [520, 600], at: [0, 70] });
    // The carnival is also lost to its countdown, with the car still running.
    const timeUp = !won && run.bossCountdown && run.second <= 0;
    const title = tr(won ? "result_win" : timeUp ? "result_time_up" : "result_lose");
    const ink = won ? colours.gold : colours.danger;
    label(box, "title", title, { size: 64, bold: true, colour: ink, place: strip(260, 90) });
    // The time played when the battle ended, as the HUD showed it: the result, which comes later, reads a clock that a
    // victory set going again and that stood still through the boss fights, and in the carnival only the countdown's
    // seconds.
    label(box, "time", tr("result_time", clock(run.played)), { size: 32, place: strip(170, 50) });
    label(box, "kills", tr("result_kills", run.kills), { size: 32, place: strip(125, 50) });
    label(box, "found", "", { size: 24, colour: colours.gold, place: strip(80, 40) });
    if (!won && !run.revived && run.level.gameMode !== 9) {
        button(box, "revive", tr("result_revive"), revive, { place: { size: [320, 90], at: [0, -20] } });
    }
    button(box, "back", tr("result_back"), leaveBattle,
        { place: { size: [320, 90], at: [0, -140] }, fill: colours.buttonBlue });
}

function showResultNumbers(result) {
    const box = screen()?.find("result");
    if (!box) return;
    const kills = (result.killMonsters ?? []).reduce((sum, [, count]) => sum + count, 0);
    setText(box, "kills", tr("result_kills", kills));
    // Equipment picked up on the way: [11, id, quality, count].
    const found = (result.equips ?? []).map(([, id]) => tr(`equip_${id}`));
    if (found.length > 0) setText(box, "found", tr("result_found", found.join(", ")));
}

function revive() {
    run.revived = true;
    run.over = false;
    discard(screen().find("result"));
    send(REVIVE);
    send(PAUSE, 0);
}

export function leaveBattle() {
    // The battle is not there to leave until its entry returns.
    if (run?.entering) {
        run.leaving = true;
        return;
    }
    if (game.battle) {
        if (run?.paused || run?.choosing) send(PAUSE, 0);
        game.battle.exitBattle();
    }
    game.battle = null;
    run = null;
    openMenu();
}
