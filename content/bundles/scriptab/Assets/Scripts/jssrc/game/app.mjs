// The game's screens, and the battle callbacks that outlive them.
import { AudioManager, BattleSceneManager, CommonUtil, MessageManager, SceneObject } from "native";
import { onBattleEvent, onHeroReport, onReport, readPayload, tickBattle } from "./battle.mjs";
import { openMenu } from "./menu.mjs";
import { game } from "./state.mjs";
import { chooseLanguage, tr } from "./text.mjs";
import { node, showTip, tickTip } from "./ui.mjs";

export function startGame(stageRoot, uiRoot) {
    chooseLanguage();
    game.stageRoot = stageRoot;
    game.uiRoot = uiRoot;
    // The battle hangs its health bars under the UI root it is given: under the screens, not over them.
    game.barLayer = node(uiRoot, "barLayer", { anchor: [[0, 0], [1, 1]], size: [0, 0] });
    game.layer = node(uiRoot, "rootLayer", { anchor: [[0, 0], [1, 1]], size: [0, 0] });
    // Tips stand over every screen, and outlive a change of screen.
    game.tipLayer = node(uiRoot, "tipLayer", { anchor: [[0, 0], [1, 1]], size: [0, 0] });
    // The battle wants a container whose first child holds "scene" > "bgctn".
    game.container = new SceneObject("battleCtn", stageRoot.find("sceneRoot"));
    new SceneObject("bgctn", new SceneObject("scene", new SceneObject("battleScene", game.container)));

    BattleSceneManager.otherUICallBack = onReport;
    BattleSceneManager.heroUICallBack = onHeroReport;
    MessageManager.tsDelegate = onMessage;
    CommonUtil.timeManagerUpdate = tick;
    AudioManager.Am?.PlayMusic("music", "soundab");
    openMenu();
}

/** Each frame: the screens' own timers, then the battle's. */
function tick() {
    tickTip();
    tickBattle();
}

/** What the native side tells the scripts: a tip to show, or an event of the battle. */
function onMessage(name, payload) {
    if (name !== "EVENT_SHOWTIPS") return onBattleEvent(name, payload);
    const tip = readPayload(payload)?.tips;
    if (typeof tip === "string" && tip) showTip(game.tipLayer, tr(tip));
}
