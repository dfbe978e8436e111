// The start screen: the levels, and the car turning in its showcase, which the garage dresses.
import { BattleDebugTool, BattleSceneManager, CameraTools, ConfigManager, Screen, ViewTools } from "native";
import { startBattle } from "./battle.mjs";
import { game } from "./state.mjs";
import { nextLanguage, tr } from "./text.mjs";
import { button, clear, colour, colours, discard, icon, label, node, panel, setText } from "./ui.mjs";

/** The levels on the start screen: stage 1, in this order. The last one begins with the tutorial. */
export const menuLevels = [
    { levelId: 1, gameMode: 1 },
    { levelId: 2, gameMode: 1 },
    { levelId: 3, gameMode: 1 },
    { levelId: 4, gameMode: 8 },
    { levelId: 5, gameMode: 9 },
    { levelId: 6, gameMode: 1, isGuide: true },
];

/** What the garage can fit: equipment id, and the quality shown. */
const garageEquips = [1001, 1002, 1003, 1004, 1005];
const worn = new Set([1001]);

export function heroDescription() {
    return { heroId: "1001", level: 1, star: 1 };
}

export function equipsOf(ids = worn) {
    return Object.fromEntries([...ids].map((id, i) => [String(i), { equipId: String(id), quality: "2" }]));
}

/** The worn pieces as the battle's user data wants them. */
export function userEquips() {
    return [...worn].map((id) => ({ equipId: String(id), quality: 2, level: 1 }));
}

function enterShowcase() {
    const description = {
        gameMode: 7, stageId: 1, levelId: 1,
        formation: { heros: { 1: "car" } }, heros: { car: heroDescription() }, userData: {}, rogueData: {},
    };
    game.battle = BattleSceneManager.enterBattle(JSON.stringify(description), game.container, game.barLayer);
    BattleDebugTool.isDebug = false;
    dressCar();
    // The car faces straight across the view.
    const turn = ViewTools.getChildByName(game.container, "rotateCtn", true);
    if (turn) turn.localEulerAngles = { x: 0, y: 0, z: 0 };
    // The car stands in the middle of the view; the camera moves down to show it between the title and the list.
    // A battle leaves the camera where its mode wants it (the carnival's looks ahead up the track), so the move starts
    // from the camera's own placement, which the first showcase keeps.
    const camera = CameraTools.getMainCamera();
    if (camera) {
        CameraTools.cacheCameraInitParams(camera);
        CameraTools.resetCamera(camera);
        const at = camera.object.position;
        // The canvas is 640 wide, and as tall as the screen's shape makes it.
        const height = (640 * Screen.height) / Screen.width;
        camera.object.position = { x: at.x, y: at.y - (150 / height) * 2 * camera.orthographicSize, z: at.z };
    }
}

export function dressCar() {
    const skills = { 0: { skillId: "10000", skillLevel: "1" } };
    game.battle?.showCarDisplay(JSON.stringify(equipsOf()), JSON.stringify(skills), false);
}

export function leaveShowcase() {
    if (game.screen === "menu" && game.battle) game.battle.exitBattle();
    game.battle = null;
    CameraTools.resetCamera(null);
}

export function openMenu() {
    clear(game.layer);
    game.screen = "menu";
    enterShowcase();
    const menu = node(game.layer, "menu", { anchor: [[0, 0], [1, 1]], size: [0, 0] });
    const top = panel(menu, "top", colours.panel, { anchor: [[0, 1], [1, 1]], pivot: [0.5, 1], size: [0, 200] });
    label(top, "title", tr("game_title"), { size: 64, bold: true, colour: colours.gold,
        place: { anchor: [[0, 1], [1, 1]], pivot: [0.5, 1], size: [0, 90], at: [0, -30] } });
    label(top, "tagline", tr("game_tagline"), { size: 26,
        place: { anchor: [[0, 1], [1, 1]], pivot: [0.5, 1], size: [0, 40], at: [0, -120] } });
    button(menu, "language", tr("menu_language"), () => {
        nextLanguage();
        leaveShowcase();
        openMenu();
    }, { place: { anchor: [1, 1], pivot: [1, 1], at: [-16, -214], size: [250, 52] }, fill: colours.buttonDark,
        size: 22 });
    button(menu, "garage", tr("menu_garage"), openGarage,
        { place: { anchor: [0, 1], pivot: [0, 1], at: [16, -214], size: [200, 52] }, fill: colours.buttonDark,
            size: 24 });

    const list = panel(menu, "levels", colours.panel, { anchor: [[0, 0], [1, 0]], pivot: [0.5, 0], size: [0, 560] });
    label(list, "heading", tr("menu_levels"), { size: 30, bold: true,
        place: { anchor: [[0, 1], [1, 1]], pivot: [0.5, 1], size: [0, 50], at: [0, -12] } });
    menuLevels.forEach((level, i) => {
        const row = button(list, `level_${level.levelId}`, "", () => startLevel(level), {
            place: { anchor: [[0, 1], [1, 1]], pivot: [0.5, 1], size: [-40, 74], at: [0, -72 - i * 80] },
            fill: colours.buttonBlue,
        });
        setText(row, "label", "");
        label(row, "name", tr(`level_${level.levelId}`), { size: 25, bold: true, colour: colours.gold,
            place: { anchor: [[0, 0], [1, 1]], size: [-40, 0], at: [0, 11] }, align: 3 });
        label(row, "desc", tr(`level_${level.levelId}_desc`), { size: 18,
            place: { anchor: [[0, 0], [1, 1]], size: [-40, 0], at: [0, -12] }, align: 3 });
    });
}

function openGarage() {
    const menu = game.layer.find("menu");
    menu.find("levels").setActive(false);
    const bottom = { anchor: [[0, 0], [1, 0]], pivot: [0.5, 0], size: [0, 420] };
    const garage = panel(menu, "garageBox", colours.panel, bottom);
    label(garage, "hint", tr("menu_garage_hint"), { size: 26,
        place: { anchor: [[0, 1], [1, 1]], pivot: [0.5, 1], size: [0, 50], at: [0, -12] } });
    garageEquips.forEach((id, i) => {
        const slot = button(garage, `equip_${id}`, "", () => {
            worn.has(id) ? worn.delete(id) : worn.add(id);
            paint();
            dressCar();
        }, { place: { anchor: [0, 1], pivot: [0, 1], size: [112, 150], at: [12 + i * 124, -74] }, fill: colours.card });
        const row = ConfigManager.GetCfgDatasByMultyKeyToString("Equip", String(id), "2", "icon", true);
        icon(slot, "icon", "img_equipicon", `Assets/Images/equipicon/${JSON.parse(row ?? '""')}.png`,
            { size: [80, 80], at: [0, 22] });
        label(slot, "name", tr(`equip_${id}`),
            { size: 18, place: { anchor: [[0, 0], [1, 0]], pivot: [0.5, 0], size: [-6, 44], at: [0, 6] } });
        const paint = () => (slot.getComponent("Image").color = worn.has(id) ? colour("#7dff7d") : colour("#8890a8"));
        paint();
    });
    button(garage, "back", tr("menu_garage_back"), () => {
        discard(garage);
        menu.find("levels").setActive(true);
    }, { place: { anchor: [0.5, 0], pivot: [0.5, 0], size: [240, 70], at: [0, 40] } });
}

function startLevel(level) {
    leaveShowcase();
    startBattle(level);
}
