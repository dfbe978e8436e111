/*
 * Starts battles for the scripts and turns their numeric debug commands into changes of the
 * running battle or the engine. A battle description goes from text to JSON, picks a controller by
 * game mode, and reaches it once that controller's previous battle has been exited. Controllers
 * are built on first use and owned by a cache, while the class's static fields hold plain pointers
 * into it, so the pointers are cleared before the cache.
 */
#include "battle/core/BattleSceneManager.h"

#include <fmt/format.h>

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleHeroDisplayControler.h"
#include "battle/core/BattleLogsManager.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/skills/BuffTrigger.h"
#include "battle/skills/ConditionTrigger.h"
#include "battle/skills/PassiveSkillTrigger.h"
#include "battle/units/roles/InstanceHero.h"
#include "engine/Engine.h"
#include "engine/core/ScopedValue.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "view/camera/CameraTools.h"
#include "view/wrappers/ViewTools.h"

namespace cb {

namespace {

enum DebugSwitch {
    DumpRoles = 1,
    ShowModels = 3,
    Fog = 5,
    ShowEffects = 7,
    PostProcessing = 9,
    NormalFrameRate = 10,
    VerticalSync = 11,
    ReloadConfig = 12,
};

OrderedMap<int, std::unique_ptr<BattleLogicalControler>> _battleControlerCacheMap;
bool isBuildingControler = false;

/// Null for a script that enters a battle from a log line of a controller's construction.
BattleLogicalControler* controlerFor(int gameMode, SceneObject* ctn) {
    // The cache is asked before the guard, so a mode that already has a controller stays available
    // while another mode's is being built.
    if (const auto* cached = _battleControlerCacheMap.find(gameMode)) return cached->get();
    if (isBuildingControler) return nullptr;

    // The cache has no entry for this mode until construction ends, so without the flag a nested
    // call from the constructor would build a second controller.
    const ScopedValue building(isBuildingControler, true);
    std::unique_ptr<BattleLogicalControler> built;
    if (gameMode == BattleConst::battle_game_mode_display) {
        built = std::make_unique<BattleHeroDisplayControler>(ViewTools::bind3DObj(ctn), gameMode);
    } else {
        built = std::make_unique<BattleLogicalControler>(ViewTools::bind3DObj(ctn), gameMode);
    }
    return (_battleControlerCacheMap[gameMode] = std::move(built)).get();
}

// Overrides level and stage only as a pair: with debugLevelId 7 and debugStageId 0 the description
// keeps its own values.
void applyDebugLevel(const Json& description) {
    if (BattleDebugTool::debugLevelId == 0 || BattleDebugTool::debugStageId == 0) return;
    description.set("levelId", BattleDebugTool::debugLevelId);
    description.set("stageId", BattleDebugTool::debugStageId);
}

/// Null, and logged, between battles.
BattleLogicalControler* battleToDebug() {
    BattleLogicalControler* battle = BattleSceneManager::controler;
    // The hero is checked too, because controler can still point to a cached controller between
    // battles and dumpRoles dereferences mainHero.
    if (battle && battle->mainHero) return battle;
    BattleLogsManager::battleWarn("no battle is running for the debug switch");
    return nullptr;
}

void dumpRoles(BattleLogicalControler& battle) {
    battle.battleDebugTool->exportOneRoleInfo(*battle.mainHero);

    OrderedMap<std::string, const InstanceLogical*> firstOfEachKind;
    for (const InstanceLogical* enemy : battle.campArr_2) {
        // The first enemy stands for its kind: dataIds 5, 5 and 8 give two entries, and 5 shows
        // the first one's maxHp.
        if (!firstOfEachKind.contains(enemy->dataId)) firstOfEachKind[enemy->dataId] = enemy;
    }
    std::string message;
    for (const auto& [id, enemy] : firstOfEachKind) {
        message += fmt::format("怪物ID{}maxHp:{}    ", id, formatNumber(enemy->maxHp()));
    }
    Console::log(message);
}

void showModels(BattleLogicalControler& battle, bool isShown) {
    for (InstanceBasic* instance : battle._allInstanceArr) {
        if (dynamic_cast<InstanceLogical*>(instance) && instance->myView()) instance->myView()->setActive(isShown);
    }
}

}  // namespace

void BattleSceneManager::init() {
    screenWidth = Screen::width;
    screenHeight = Screen::height;
    BuffTrigger::init();
    PassiveSkillTrigger::init();
    ConditionTrigger::init();
    BattleFunc::InitMathTrigonometric();
}

void BattleSceneManager::onGameDestory() {
    // The callbacks go first so that nothing torn down below can reach a script through them.
    heroUICallBack = nullptr;
    otherUICallBack = nullptr;
    controler = displayControler = nullptr;
    uiRootCtn = nullptr;
    BattleSkillData::onExitBattle(nullptr);
    // Views are destroyed in a pass of their own, while all cached controllers still exist.
    for (const auto& [mode, cached] : _battleControlerCacheMap) cached->destroyViews();
    _battleControlerCacheMap.clear();
}

BattleLogicalControler* BattleSceneManager::enterBattle(const std::string& battleDat, SceneObject* ctn,
                                                        SceneObject* uiRoot) {
    BattleDebugTool::isDebug = true;
    return enterBattleByJson(TableUtils::jsonStrToObj(battleDat), ctn, uiRoot);
}

BattleLogicalControler* BattleSceneManager::enterBattleByJson(const Json& battleDat, SceneObject* ctn,
                                                              SceneObject* uiRoot) {
    // Refused before the controllers are touched, so a bad description does not end a running
    // battle.
    if (!battleDat.isObject()) {
        BattleLogsManager::battleError("the battle description is no JSON object");
        return nullptr;
    }
    const Json description = battleDat;  // the argument may be `battleData` itself
    LogsManager::echo(otherUICallBack ? "otherUICallBackis null:False" : "otherUICallBackis null:True");
    BattleFunc::instance();  // the battle reads the tuning values without asking for the instance

    const int gameMode =
        description.has("gameMode") ? description.find("gameMode").asInt() : BattleConst::battle_game_mode_singles;
    BattleLogicalControler* battle = controlerFor(gameMode, ctn);
    // A script called during an exit may try to start the next battle on the same controller;
    // refusing here keeps exitBattle from being entered a second time.
    if (!battle || battle->isExiting()) {
        BattleLogsManager::battleError("a battle cannot start while its controller is being built or cleared");
        return nullptr;
    }
    // Comes before the assignments below, so battleData and uiRootCtn still belong to the old
    // battle while it ends.
    battle->exitBattle();

    applyDebugLevel(description);
    battleData = description;
    uiRootCtn = ViewTools::bindOneObj(uiRoot, "base");
    // Either pointer is set before the data is handed over, so code called from there already
    // finds the controller. A showcase leaves controler as it was.
    if (auto* showcase = dynamic_cast<BattleHeroDisplayControler*>(battle)) {
        displayControler = showcase;
        showcase->SetData(description);
    } else {
        controler = battle;
        battle->setData(description);
    }
    // The battle can already be over when the data call returns; its controller then stays cached
    // but is not handed out.
    return battle->isDisposed() ? nullptr : battle;
}

void BattleSceneManager::setBattleDebugInfo(int id, int state) {
    const bool isOn = state == 1;
    switch (id) {
        case DumpRoles:
            if (BattleLogicalControler* battle = battleToDebug()) dumpRoles(*battle);
            break;
        case ShowModels:
            // The switch also holds for the roles of later battles, so it is kept between battles too.
            BattleDebugTool::isDisbaleModel = !isOn;
            if (BattleLogicalControler* battle = battleToDebug()) showModels(*battle, isOn);
            break;
        case Fog: RenderSettings::fog = isOn; break;
        case ShowEffects: BattleDebugTool::isDisableEffect = !isOn; break;
        case PostProcessing:
            if (Camera* camera = CameraTools::getMainCamera()) camera->postProcessing = isOn;
            break;
        case NormalFrameRate: Engine::targetFrameRate = GameConsts::gameFrameRate; break;
        case VerticalSync:
            // Only -1 gives 0 here; any other state, 0 included, gives 1.
            QualitySettings::vSyncCount = state == -1 ? 0 : 1;
            LogsManager::echo("vSyncCount:" + std::to_string(QualitySettings::vSyncCount));
            break;
        case ReloadConfig: BattleFunc::reloadCfg(); break;
        default: break;
    }
}

}  // namespace cb
