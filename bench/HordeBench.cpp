// A horde chasing the car: a real, warm battle of the game's first level, undrawn, in which the bench brings a set
// number of monsters around a car that drives in circles and fires its skills. They join the first wave, which
// refills its dead by itself.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "app/Application.h"
#include "app/ScenarioHost.h"
#include "app/TemporaryFolder.h"
#include "battle/core/BattleConst.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleObjControler.h"
#include "battle/core/BattleSceneManager.h"
#include "battle/units/roles/InstanceHero.h"
#include "battle/world/waves/RefreshControler.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "support/AllocationCounter.h"

namespace {

/// The thread's own processor time, in nanoseconds: time the machine gives to other work does not count.
int64_t threadNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

int64_t physicsNs = 0;

/// With BENCH_PERF_FIFO naming the control fifo of `perf record --control=fifo:FIFO -D -1`, a profile holds the
/// measured frames alone, not the boot or the warm frames.
void tellProfiler(const char* command) {
    static FILE* fifo = [] {
        const char* path = std::getenv("BENCH_PERF_FIFO");
        return path ? std::fopen(path, "w") : nullptr;
    }();
    if (!fifo) return;
    std::fputs(command, fifo);
    std::fflush(fifo);
}

}  // namespace

// The linker's --wrap sends Box2D's step here, so that its time can be told apart from ours.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {

void __real__ZN7b2World4StepEfii(void* world, float seconds, int velocityIterations, int positionIterations);

void __wrap__ZN7b2World4StepEfii(void* world, float seconds, int velocityIterations, int positionIterations) {
    const int64_t start = threadNs();
    __real__ZN7b2World4StepEfii(world, seconds, velocityIterations, positionIterations);
    physicsNs += threadNs() - start;
}
}
// NOLINTEND(bugprone-reserved-identifier)

namespace cb {
namespace {

constexpr const char* monsterId = "30001";  ///< the slime of the first waves
constexpr const char* attributeId = "2001";
/// From the car, in world units: just off the screen.
constexpr float spawnRadius = 7.5f;
constexpr int warmFrames = 240;
/// Where the finger rests and how far it leans, in screen pixels.
constexpr float padX = 270, padY = 300, lean = 120;

/// The game, booted once for every benchmark of the program.
class Game {
public:
    static Game& instance() {
        static Game game;
        return game;
    }

    /// Leaves the battle that runs, if any, and enters the first level anew; runs it warm with `monsters` around.
    BattleLogicalControler& startHorde(int monsters) {
        const std::string thrown = _host.runSource("horde.mjs", R"(
            import { leaveBattle, startBattle } from "game/battle.mjs";
            import { game } from "game/state.mjs";
            if (game.battle) leaveBattle();
            startBattle({ gameMode: 1, levelId: 1 });)");
        if (!thrown.empty() || !BattleSceneManager::controler) throw std::runtime_error("no battle: " + thrown);
        const intFourDelegate ours = &Game::onReport;
        if (BattleSceneManager::otherUICallBack != ours) {
            _scriptReports = std::exchange(BattleSceneManager::otherUICallBack, ours);
        }
        _frame = 0;
        _monsters = monsters;
        _brought = 0;
        Input::queueTouch(TouchPhase::Began, {padX, padY});
        for (int frame = 0; frame < warmFrames; ++frame) step(monsters);
        return battle();
    }

    /// What one frame did.
    struct Frame {
        int64_t ns = 0, physicsNs = 0;
        size_t allocations = 0;
        bool isQuiet = false;  ///< nothing spawned or died
    };

    /// One engine frame, after bringing at most `refill` monsters.
    Frame step(size_t refill) {
        BattleLogicalControler& running = battle();
        running.mainHero->setHp(keptHp);
        const AllocationCounter allocations;
        const int spawned = topUp(refill);
        const int created = running.campCreateNums2;
        const size_t living = running.campArr_2.size();
        steer();
        const int64_t physicsBefore = physicsNs;
        const int64_t start = threadNs();
        Engine::step();
        Frame frame;
        frame.ns = threadNs() - start;
        frame.physicsNs = physicsNs - physicsBefore;
        answerLevelUps();
        frame.allocations = allocations.count();
        frame.isQuiet = spawned == 0 && running.campCreateNums2 == created && running.campArr_2.size() == living;
        return frame;
    }

    static BattleLogicalControler& battle() { return *BattleSceneManager::controler; }

private:
    static constexpr float keptHp = 1e9f;

    Game() {
        _options.dataFolder = BUILD_DIR "/data";
        _options.writableFolder = _writable.path();
        _application.emplace(_options);
        const std::string thrown = _host.runSource("boot.mjs", R"(import { frames } from "host"; await frames(60);)");
        if (!thrown.empty()) throw std::runtime_error(thrown);
    }

    /// Monsters appear on a ring around the car, each a golden angle on from the last, as waves would bring them.
    /// A battle gets `_monsters` of them in all: after that, the wave refills its dead itself, a little later.
    int topUp(size_t most) {
        BattleLogicalControler& running = battle();
        int spawned = 0;
        for (; spawned < static_cast<int>(most) && _brought < _monsters; ++spawned, ++_brought) {
            constexpr float goldenAngle = 2.39996323f;
            const float angle = goldenAngle * static_cast<float>(++_spawnCount);
            const PointExpand& car = running.mainHero->pos;
            running.refreshControler->showRole(
                Json::object({{"id", monsterId},
                              {"data", running.objControler->getMonsterData(monsterId, attributeId)},
                              {"lifeType", BattleConst::LIFE_MONSTER},
                              {"camp", BattleConst::camp_enemy},
                              {"x", car.x + spawnRadius * std::cos(angle)},
                              {"z", car.z + spawnRadius * std::sin(angle)},
                              {"wave", running.refreshControler->currentWave}}));
        }
        return spawned;
    }

    /// The finger leans one way and turns slowly, so the car drives in wide circles.
    void steer() {
        const float angle = 0.01f * static_cast<float>(++_frame);
        Input::queueTouch(TouchPhase::Moved, {padX + lean * std::cos(angle), padY + lean * std::sin(angle)});
    }

    /// The player here skips every level-up: the game's own choice would pause the battle and wait for a press.
    static void onReport(int code, int a, int b, int c) {
        Game& game = instance();
        const bool levelledUp = code == BattleConst::callTs_getdropexp && c == 1;
        if (levelledUp) ++game._levelUps;
        game._scriptReports(code, a, b, levelledUp ? 0 : c);
    }

    void answerLevelUps() {
        for (; _levelUps > 0 && BattleSceneManager::controler; --_levelUps) {
            battle().receiveUIHandle(BattleConst::call_battle_addCoin, 0, 0, 0, 0);
        }
    }

    TemporaryFolder _writable;
    ApplicationOptions _options;
    ScenarioHost _host;
    std::optional<Application> _application;
    intFourDelegate _scriptReports;
    int _monsters = 0;
    int _frame = 0;
    int _spawnCount = 0;
    int _brought = 0;
    int _levelUps = 0;
};

/// Frames with the horde at its size, measured while the first wave lasts.
void Horde(benchmark::State& state) {
    const int monsters = static_cast<int>(state.range(0));
    Game& game = Game::instance();
    game.startHorde(monsters);
    // The wave's own refills keep the horde; more from here would come on top of them.
    constexpr size_t refill = 0;

    int64_t frameNs = 0, physicsFrameNs = 0;
    size_t allocations = 0, quietFrames = 0, quietAllocations = 0, quietMost = 0;
    int64_t frames = 0;
    tellProfiler("enable\n");
    for (auto _ : state) {
        const Game::Frame frame = game.step(refill);
        frameNs += frame.ns;
        physicsFrameNs += frame.physicsNs;
        allocations += frame.allocations;
        if (frame.isQuiet) {
            ++quietFrames;
            quietAllocations += frame.allocations;
            quietMost = std::max(quietMost, frame.allocations);
        }
        ++frames;
    }
    tellProfiler("disable\n");

    // The one drawn frame. With BENCH_SCREENSHOTS naming a folder, it is kept there as Horde-N.png, to be looked at.
    if (const char* folder = std::getenv("BENCH_SCREENSHOTS")) {
        Engine::screenshot(std::filesystem::path(folder) / ("Horde-" + std::to_string(monsters) + ".png"));
    } else {
        Engine::capture();
    }
    const double perFrame = 1.0 / static_cast<double>(std::max<int64_t>(frames, 1));
    state.counters["monsters"] = static_cast<double>(Game::battle().campArr_2.size());
    state.counters["physics_ratio"] = physicsFrameNs > 0 ? static_cast<double>(frameNs) / physicsFrameNs : 0;
    state.counters["own_us"] = static_cast<double>(frameNs - physicsFrameNs) * perFrame / 1000;
    state.counters["physics_us"] = static_cast<double>(physicsFrameNs) * perFrame / 1000;
    state.counters["allocs"] = static_cast<double>(allocations) * perFrame;
    state.counters["quiet_frames"] = static_cast<double>(quietFrames);
    state.counters["quiet_allocs_max"] = static_cast<double>(quietMost);
    state.counters["quiet_allocs"] =
        quietFrames > 0 ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0;
    state.counters["draw_calls"] = Engine::drawCalls();
}

BENCHMARK(Horde)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cb
