#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include "app/ScenarioHost.h"
#include "battle/core/BattleDebugTool.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleSceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "framework/config/ConfigManager.h"
#include "framework/script/JSEnvExpand.h"
#include "framework/services/TimerManager.h"
#include "support/AppFixture.h"

extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace cb {

namespace {

/// Bytes of heap in use: the sanitizer's own count where it runs, else the C library's.
size_t heapInUse() {
    if (JSEnvExpand::globalEnv) JSEnvExpand::globalEnv->collectGarbage();
    if (__sanitizer_get_current_allocated_bytes) return __sanitizer_get_current_allocated_bytes();
    return mallinfo2().uordblks;
}

/// How many rounds a long test runs: the environment variable's number, or the short slice that `./test` runs.
int roundsFrom(const char* variable, int slice) {
    const char* text = std::getenv(variable);
    return text ? std::atoi(text) : slice;
}

/// The real game, driven the way its screens drive it: battles start as the start screen starts them.
class WholeGame : public AppFixture {
protected:
    static constexpr int levelCount = 6;  ///< normal three times, endless, the carnival, the tutorial

    void SetUp() override {
        addContent("content");
        boot();
        ASSERT_TRUE(framesUntil([&] { return evaluate("Scene.findRoot('uiRoot') !== null") == "true"; }));
    }

    /// Starts the start screen's level `index` (0 to 5) from wherever the game is.
    void startLevel(int index) {
        runScript(fmt::format(R"(
            import {{ leaveBattle, startBattle }} from "game/battle.mjs";
            import {{ menuLevels }} from "game/menu.mjs";
            import {{ game }} from "game/state.mjs";
            if (game.battle) leaveBattle();
            startBattle(menuLevels[{}]);)",
                              index));
    }

    /// The heap in use, less the log lines that the test itself keeps.
    size_t gameHeapInUse() {
        console.lines = {};
        return heapInUse();
    }

    /// Leaves the battle, if it still runs, and takes back a handler that `leaveOnReport` left in place.
    void leave() {
        runScript(R"(
            import { BattleSceneManager } from "native";
            import { leaveBattle, onReport } from "game/battle.mjs";
            import { game } from "game/state.mjs";
            BattleSceneManager.otherUICallBack = onReport;
            if (game.battle) leaveBattle();)");
    }

    /// Leaves the battle from inside the game's own report handler, the next time it reports `code`.
    void leaveOnReport(int code) {
        runScript(fmt::format(R"(
            import {{ BattleSceneManager }} from "native";
            import {{ leaveBattle, onReport }} from "game/battle.mjs";
            BattleSceneManager.otherUICallBack = (code, a, b, c) => {{
                onReport(code, a, b, c);
                if (code !== {}) return;
                BattleSceneManager.otherUICallBack = onReport;
                globalThis.leftInside = (globalThis.leftInside ?? 0) + 1;
                leaveBattle();
            }};)",
                              code));
    }

    static bool isInBattle() { return BattleSceneManager::controler && !BattleSceneManager::controler->isDisposed(); }

    /// Frames in which a finger steers now and then, as a player would.
    void play(std::mt19937& draws, int count) {
        bool held = false;
        for (int frame = 0; frame < count; ++frame) {
            if (draws() % 20 == 0) {
                const Vec2 at{static_cast<float>(draws() % 540), static_cast<float>(draws() % 960)};
                Input::queueTouch(held ? TouchPhase::Ended : TouchPhase::Began, at, 0);
                held = !held;
            } else if (held) {
                Input::queueTouch(TouchPhase::Moved,
                                  {static_cast<float>(draws() % 540), static_cast<float>(draws() % 960)}, 0);
            }
            frames();
        }
        if (held) Input::queueTouch(TouchPhase::Ended, {0, 0}, 0);
    }
};

TEST_F(WholeGame, FiftyBattlesOfEveryModeLeftAnyWayLeakNothingAndHoldTheirHeap) {
    std::mt19937 draws(1403);
    constexpr int battles = 50;
    const int reportCodes[] = {7, 8, 10, 6};  // clock, experience, kills, wave
    // The least heap over the last five battles of each half: another thread's passing allocation can swell one
    // sample, while a leak raises all five.
    constexpr int samples = 5;
    size_t heapAtHalf = SIZE_MAX;
    size_t heapAtEnd = SIZE_MAX;
    for (int battle = 1; battle <= battles; ++battle) {
        startLevel(static_cast<int>(draws() % levelCount));
        ASSERT_TRUE(isInBattle()) << battle;
        const int way = static_cast<int>(draws() % 3);
        if (way == 1) leaveOnReport(reportCodes[draws() % 4]);
        play(draws, 60 + static_cast<int>(draws() % 240));
        leave();
        frames(2);
        EXPECT_FALSE(isInBattle()) << battle;
        if (battle > battles / 2 - samples && battle <= battles / 2) heapAtHalf = std::min(heapAtHalf, gameHeapInUse());
        if (battle > battles - samples) heapAtEnd = std::min(heapAtEnd, gameHeapInUse());
    }
    EXPECT_GE(std::stoi(evaluate("globalThis.leftInside ?? 0")), 5);
    RecordProperty("heap_after_25", std::to_string(heapAtHalf));
    RecordProperty("heap_after_50", std::to_string(heapAtEnd));
    EXPECT_LE(heapAtEnd, heapAtHalf + heapAtHalf / 20)
        << heapAtHalf << " bytes at least after the 21st to 25th, " << heapAtEnd << " after the 46th to 50th";

    // Restarts between battles, one of them asked for from inside a battle.
    for (int round = 0; round < 4; ++round) {
        startLevel(static_cast<int>(draws() % levelCount));
        play(draws, 60);
        if (round % 2 == 0) leave();
        runScript(R"(import { ResourceManager } from "native"; ResourceManager.Instance.delayRestartGame();)");
        ASSERT_TRUE(framesUntil([&] { return evaluate("Scene.findRoot('uiRoot') !== null") == "true"; }));
    }
    startLevel(0);
    play(draws, 60);
    leave();
    takeErrors();
}

TEST_F(WholeGame, AnEndlessBattleOfAnHourOfGameTimeHoldsItsHeap) {
    constexpr int endless = 3;
    constexpr int framesPerMinute = 60 * 60;
    const int minutes = std::max(2, roundsFrom("SOAK_MINUTES", 12));
    // The player's side takes no harm, so that the waves come round for as long as the test runs, and hits ten times
    // as hard: a car that cannot be wrecked but kills no faster than the waves' hp grows gathers an ever larger
    // crowd, and the pools would grow with that crowd rather than settle.
    BattleDebugTool::isInfiniteHp = 1;
    BattleDebugTool::superAttackRatio = 1000;
    startLevel(endless);
    ASSERT_TRUE(isInBattle());

    // The heap after each minute of game time, sampled between two frames of one module that plays them all.
    std::vector<size_t> heap;
    const int firstFrame = Time::frameCount;
    TimerManager::instance().registObjUpdate([&](const Value&) {
        if ((Time::frameCount - firstFrame) % framesPerMinute == 0) heap.push_back(gameHeapInUse());
    });
    ScenarioHost::addModuleFolder(SOURCE_DIR "/tests/scenarios");
    runScript(fmt::format(R"(
        import {{ Time }} from "native";
        import {{ circle, drive, find, reports }} from "scenario/support/driver.mjs";
        const end = Time.frameCount + {};
        // The driver's record of the reports is the test's, not the game's.
        const isOver = () => (reports.length = 0, Time.frameCount >= end);
        await drive({{ steer: circle, until: isOver, limit: {} }});
        if (find("battle/result")) throw new Error("the battle ended");)",
                          minutes * framesPerMinute + 1, 2 * minutes * framesPerMinute));
    BattleDebugTool::isInfiniteHp = 0;
    BattleDebugTool::superAttackRatio = 100;
    EXPECT_TRUE(isInBattle());
    ASSERT_GE(std::ssize(heap), minutes);
    for (int minute = 1; minute <= minutes; ++minute) {
        RecordProperty(fmt::format("heap_after_minute_{}", minute), std::to_string(heap[minute - 1]));
    }
    // The crowd, its pools and the car's skills grow to their size in the first half; the second adds next to nothing.
    const size_t settled = heap[minutes / 2 - 1];
    EXPECT_LE(heap[minutes - 1], settled + settled / 20)
        << settled << " bytes half-way, " << heap[minutes - 1] << " at the end";
    leave();
    takeErrors();
}

/// Calls every member of every bound class with what it cannot take: wrong types, too few or too many arguments,
/// null, objects of another class and objects already destroyed, on live objects, strangers and the dead. Members
/// that reach outside the battle (files, the network, restarts, leaving) are left out; the rest must throw or answer.
constexpr const char* wrongCallsSource = R"(
import * as native from "native";
import { game } from "game/state.mjs";
const draws = ((state) => () => (state = (Math.imul(state, 1664525) + 1013904223) >>> 0) / 4294967296)(SEED);
const outside = new RegExp(["quit|restart|exit|leave|screenshot|save|write|delete|remove|destroy|destory|clear",
    "dispose|download|request|connect|socket|http|url|open|enter|send|call|delegate|debug|load|sdk|pay|share",
    "login|close"].join("|"), "i");
const dead = globalThis.doomed;
const stranger = new native.SceneObject("stranger");
new native.SceneObject("child", stranger);
// The game's own screens too: a wrong call on them is refused like any other, and one that happens to be right, such
// as a move to the top of the scene, leaves a game that goes on.
const alive = [game.battle, stranger, stranger.childAt(0), dead, {}, null, game.layer, game.barLayer, game.container];
const wrong = () => [Symbol("wrong"), {}, dead, null, undefined, "text", -1, NaN, 1e300, [1, [2]], () => 0][
    Math.floor(draws() * 11)];
const argumentsFor = () => Array.from({ length: Math.floor(draws() * 7) }, wrong);
let thrown = 0, answered = 0;
const attempt = (fn, self) => {
    try {
        fn.apply(self, argumentsFor());
        ++answered;
    } catch (error) {
        if (!(error instanceof Error)) throw new Error(`a call threw ${String(error)}`);
        ++thrown;
    }
};
for (const [className, type] of Object.entries(native)) {
    if (typeof type !== "function" || outside.test(className)) continue;
    for (const name of Object.getOwnPropertyNames(type)) {
        const member = Object.getOwnPropertyDescriptor(type, name);
        if (typeof member.value === "function" && !outside.test(name) && draws() < 0.5) attempt(member.value, type);
    }
    for (const name of Object.getOwnPropertyNames(type.prototype ?? {})) {
        if (name === "constructor" || outside.test(name) || draws() < 0.5) continue;
        const member = Object.getOwnPropertyDescriptor(type.prototype, name);
        const fn = member.value ?? member.get;
        if (typeof fn !== "function") continue;
        attempt(fn, alive[Math.floor(draws() * alive.length)]);
        if (member.set) attempt(member.set, alive[Math.floor(draws() * alive.length)]);
    }
}
stranger.destroy();
if (thrown === 0) throw new Error(`no wrong call was refused (${answered} answered)`);
)";

TEST_F(WholeGame, AStormOfCommandsTouchesAndWrongCallsIsRefusedAndTheBattleGoesOn) {
    std::mt19937 draws(2212);
    const int values[] = {0, 1, 2, -1, 3, 7, 30, 10000, 14000, 40001, 1 << 30, INT32_MAX, INT32_MIN};
    const auto value = [&] { return draws() % 3 ? static_cast<int>(draws() % 40) - 5 : values[draws() % 13]; };
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended,
                                 TouchPhase::Canceled};
    const int rounds = roundsFrom("STORM_ROUNDS", 4);
    for (int round = 0; round < rounds; ++round) {
        startLevel(static_cast<int>(draws() % levelCount));
        runScript(
            R"(import { SceneObject } from "native"; (globalThis.doomed = new SceneObject("doomed")).destroy();)");
        frames();
        for (int frame = 0; frame < 240 && isInBattle(); ++frame) {
            if (draws() % 2) {
                const int code = 1 + static_cast<int>(draws() % 22);
                BattleSceneManager::controler->receiveUIHandle(code, value(), value(), value(), value());
            }
            if (draws() % 3 == 0) {
                const float x = static_cast<float>(static_cast<int>(draws() % 1400) - 200);
                const float y = static_cast<float>(static_cast<int>(draws() % 2200) - 200);
                Input::queueTouch(phases[draws() % 5], {x, y}, static_cast<int>(draws() % 3));
            }
            if (frame % 60 == 30) {
                std::string source = wrongCallsSource;
                source.replace(source.find("SEED"), 4, std::to_string(draws() % 100000));
                runScript(source);
            }
            frames();
        }
        // Whatever the storm did, the next battle is a whole one whose clock runs.
        startLevel(0);
        runScript(R"(
            import { BattleSceneManager } from "native";
            import { onReport } from "game/battle.mjs";
            globalThis.clockReports = 0;
            BattleSceneManager.otherUICallBack = (code, a, b, c) => {
                if (code === 7) ++globalThis.clockReports;
                onReport(code, a, b, c);
            };)");
        play(draws, 150);
        EXPECT_TRUE(isInBattle()) << round;
        runScript(R"(
            import { isAlive } from "native";
            import { game } from "game/state.mjs";
            if (globalThis.clockReports === 0) throw new Error("the clock stopped");
            if (![game.layer, game.barLayer, game.container].every(isAlive)) throw new Error("the screens are gone");)");
    }
    leave();
    takeErrors();
}

/// One piece of `node` (a table, a battle description) broken as a faulty file or editor would break it: a member
/// removed, emptied, zeroed or of the wrong type, anywhere down the tree.
void breakOnePiece(const Json& node, std::mt19937& draws) {
    Json parent = node;
    int place = static_cast<int>(draws() % std::max(1, parent.size()));
    for (int depth = 0; parent.size() > 0 && depth < 6; ++depth) {
        place = static_cast<int>(draws() % parent.size());
        const Json child = parent[place];
        if ((!child.isArray() && !child.isObject()) || child.empty() || draws() % 4 == 0) break;
        parent = child;
    }
    if (parent.empty()) return parent.set("broken", Json());
    const Json wrongs[] = {Json(""),       Json(0), Json(-1),   Json("x"), Json::array(),
                           Json::object(), Json(),  Json(true), Json(1e12)};
    switch (draws() % 4) {
        case 0: return parent.isArray() ? parent.removeAt(place) : parent.remove(parent.keyAt(place));
        case 1: return parent.isArray() ? parent.setAt(place, Json("")) : parent.set(parent.keyAt(place), Json(""));
        case 2: return parent.isArray() ? parent.setAt(place, Json(0)) : parent.set(parent.keyAt(place), Json(0));
        default: {
            const Json wrong = wrongs[draws() % 9];
            return parent.isArray() ? parent.setAt(place, wrong) : parent.set(parent.keyAt(place), wrong);
        }
    }
}

TEST_F(WholeGame, TablesAndDescriptionsWithOnePieceBrokenGiveErrorsAtWorst) {
    std::mt19937 draws(517);
    const Json tables = ConfigManager::GlobalConfigMap.clone();
    const int variants = roundsFrom("BROKEN_VARIANTS", 90);
    for (int variant = 0; variant < variants; ++variant) {
        const int level = static_cast<int>(draws() % levelCount);
        std::string broken;
        if (draws() % 4 == 0) {
            runScript(fmt::format(R"(
                import {{ BattleSceneManager }} from "native";
                const enter = BattleSceneManager.enterBattle;
                const draws = ((state) => () => (state = (Math.imul(state, 1664525) + 1013904223) >>> 0) / 4294967296)({});
                BattleSceneManager.enterBattle = (text, ...rest) => {{
                    BattleSceneManager.enterBattle = enter;
                    const description = JSON.parse(text);
                    let parent = description, key = null;
                    for (let depth = 0; depth < 5; ++depth) {{
                        const keys = Object.keys(parent);
                        if (keys.length === 0) break;
                        key = keys[Math.floor(draws() * keys.length)];
                        const child = parent[key];
                        if (child === null || typeof child !== "object" || Object.keys(child).length === 0 || draws() < 0.25) break;
                        parent = child;
                    }}
                    const wrongs = [undefined, "", 0, -1, "x", [], {{}}, null, true, 1e12];
                    const wrong = wrongs[Math.floor(draws() * wrongs.length)];
                    if (key !== null && wrong === undefined) delete parent[key];
                    else if (key !== null) parent[key] = wrong;
                    return enter(JSON.stringify(description), ...rest);
                }};)",
                                  draws() % 100000));
            broken = "the description";
        } else {
            const int table = static_cast<int>(draws() % tables.size());
            broken = tables.keyAt(table);
            const Json copy = tables[table].clone();
            breakOnePiece(copy, draws);
            ConfigManager::GlobalConfigMap.set(broken, copy);
            ConfigManager::cacheConfigs.remove(broken);
            ConfigManager::initAllCfgs.remove(broken);
        }
        startLevel(level);
        play(draws, 20 + static_cast<int>(draws() % 40));
        leave();
        frames();
        if (broken != "the description") {
            ConfigManager::GlobalConfigMap.set(broken, tables.find(broken).clone());
            ConfigManager::cacheConfigs.remove(broken);
            ConfigManager::initAllCfgs.remove(broken);
        }
        takeErrors();
    }
}

}  // namespace
}  // namespace cb
