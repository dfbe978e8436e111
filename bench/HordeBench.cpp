// A horde chasing the car: a real, warm battle of the game's first level, undrawn, in which the bench brings a set
// number of monsters on a ring around a car that drives in circles, armed as a player's car is two minutes into the
// level. They join the wave that runs, which refills its dead by itself. Beside it, Box2D alone steps as many
// circles, the least such a frame can cost.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "PhysicsFloor.h"
#include "ProcessAllocations.h"
#include "app/Application.h"
#include "app/ScenarioHost.h"
#include "app/TemporaryFolder.h"
#include "battle/core/BattleConst.h"
#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleSceneManager.h"
#include "battle/units/layers/InstanceLogical.h"
#include "battle/units/motion/InstancePhysics.h"
#include "battle/units/roles/InstanceHero.h"
#include "battle/world/waves/RefreshControler.h"
#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"

namespace {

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
    const int64_t start = cb::Clock::threadProcessorNs();
    __real__ZN7b2World4StepEfii(world, seconds, velocityIterations, positionIterations);
    physicsNs += cb::Clock::threadProcessorNs() - start;
}
}
// NOLINTEND(bugprone-reserved-identifier)

namespace cb {
namespace {

constexpr const char* monsterId = "30001";  ///< the slime of the first waves
constexpr const char* attributeId = "2001";
/// From the car, in world units: just off the screen.
constexpr float spawnRadius = 7.5f;
/// Over how many frames the horde arrives, an equal share each frame.
constexpr int arrivalFrames = 20;
constexpr int warmFrames = 240;
/// Where the finger rests and how far it leans, in screen pixels.
constexpr float padX = 270, padY = 300, lean = 120;

/// A choice of a level-up: a skill (`isActive`) at its new count, or a passive at `count` x 10,000 + its slot.
struct Choice {
    int id;
    int count;
    bool isActive;
};

/// What a player's car took in two minutes of the first level, on top of the skill it starts with: the level-up
/// choices, in order, of a run played as `tests/scenarios/normal.mjs` plays it (the first offer of each), as
/// `tests/scenarios/support/choices.mjs` prints them.
constexpr Choice choicesAtTwoMinutes[] = {
    {14000, 1, true},      {20004, 10001, false}, {20003, 10002, false}, {18000, 1, true},      {16000, 1, true},
    {18000, 2, true},      {20005, 10003, false}, {20001, 10004, false}, {20002, 10005, false}, {11000, 1, true},
    {20001, 20004, false}, {16000, 2, true},      {20005, 20003, false}, {20005, 30003, false}, {20007, 10006, false},
    {11000, 2, true},      {11000, 3, true},      {11000, 4, true},
};

/// The game, booted once for every benchmark of the program.
class Game {
public:
    static Game& instance() {
        static Game game;
        return game;
    }

    /// Leaves the battle that runs, if any, and enters the first level anew; arms the car and runs it warm while
    /// `monsters` arrive.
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
        for (const Choice& choice : choicesAtTwoMinutes) {
            battle().receiveUIHandle(BattleConst::call_battle_addBuffe, choice.id, choice.count, choice.isActive, 0);
        }
        _frame = 0;
        _monsters = monsters;
        _brought = 0;
        _spawnCount = 0;
        Input::queueTouch(TouchPhase::Began, {padX, padY});
        for (int frame = 0; frame < warmFrames; ++frame) step();
        return battle();
    }

    /// What one frame did.
    struct Frame {
        int64_t ns = 0, physicsNs = 0;
        size_t allocations = 0;
        bool isQuiet = false;  ///< nothing spawned or died
    };

    /// One engine frame, after bringing the next share of the horde while it is still arriving.
    Frame step() {
        BattleLogicalControler& running = battle();
        running.mainHero->setHp(keptHp);
        const ProcessAllocations allocations;
        const int spawned = topUp();
        const int created = running.campCreateNums2;
        const size_t living = running.campArr_2.size();
        steer();
        const int64_t physicsBefore = physicsNs;
        const int64_t start = Clock::threadProcessorNs();
        Engine::step();
        Frame frame;
        frame.ns = Clock::threadProcessorNs() - start;
        frame.physicsNs = physicsNs - physicsBefore;
        answerLevelUps();
        frame.allocations = allocations.count();
        frame.isQuiet = spawned == 0 && running.campCreateNums2 == created && running.campArr_2.size() == living;
        return frame;
    }

    /// Box2D alone with the horde's circles: their size, mass and speed are read off a slime of the battle.
    PhysicsFloor floor() const {
        PhysicsFloor floor{.count = _monsters, .ringRadius = spawnRadius, .arrivalFrames = arrivalFrames};
        for (const InstanceBasic* role : battle().campArr_2) {
            const auto* monster = dynamic_cast<const InstanceLogical*>(role);
            const CircleCollider2D* circle = monster ? monster->bindPhysics->collider.get() : nullptr;
            if (!circle || monster->dataId != monsterId || !(monster->mass > 0)) continue;
            const Vec3 scale = circle->object().worldScale();
            floor.radius = circle->radius() * std::max(std::abs(scale.x), std::abs(scale.y));
            floor.mass = monster->mass;
            floor.speed =
                monster->cachePhysicsSpeed / monster->mass * static_cast<float>(BattleFunc::battleLogicalFrame);
            break;
        }
        return floor;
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

    /// Monsters come on a ring around the car, each a golden angle on from the last, a share of the horde a frame,
    /// through the path by which a wave brings its own. After that, the wave refills its dead itself, a little later.
    int topUp() {
        BattleLogicalControler& running = battle();
        const int share = arrivalShare(_monsters, arrivalFrames);
        int spawned = 0;
        for (; spawned < share && _brought < _monsters; ++spawned, ++_brought) {
            const float angle = arrivalAngle(++_spawnCount);
            const PointExpand& car = running.mainHero->pos;
            running.refreshControler->createMonster({.x = car.x + spawnRadius * unitsPerWorldUnit * std::cos(angle),
                                                     .z = car.z + spawnRadius * unitsPerWorldUnit * std::sin(angle),
                                                     .id = monsterId,
                                                     .lifeType = BattleConst::LIFE_MONSTER,
                                                     .attrId = attributeId,
                                                     .wave = running.refreshControler->currentWave,
                                                     .camp = BattleConst::camp_enemy});
        }
        return spawned;
    }

    /// The finger leans one way and turns slowly, so the car drives in wide circles.
    void steer() {
        const float angle = 0.01f * static_cast<float>(++_frame);
        Input::queueTouch(TouchPhase::Moved, {padX + lean * std::cos(angle), padY + lean * std::sin(angle)});
    }

    /// The player here skips every level-up after those it was given: the game's own choice would pause the battle
    /// and wait for a press, and the car stays armed the same for every size.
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

/// The process's peak resident memory so far, in megabytes.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

/// Frames with the horde at its size, measured while the wave lasts; then Box2D alone with as many circles.
void Horde(benchmark::State& state) {
    const int monsters = static_cast<int>(state.range(0));
    Game& game = Game::instance();
    game.startHorde(monsters);

    int64_t frameNs = 0, physicsFrameNs = 0;
    size_t allocations = 0, quietFrames = 0, quietAllocations = 0, quietMost = 0;
    int64_t frames = 0;
    // With BENCH_ALLOCATION_TRACES naming a file, the call stacks of the measured quiet frames' allocations are
    // written to it, followed by "-" and the size and the round.
    static const char* const tracesPath = std::getenv("BENCH_ALLOCATION_TRACES");
    static int round = 0;
    ++round;
    tellProfiler("enable\n");
    for (auto _ : state) {
        if (tracesPath) AllocationTraces::begin(static_cast<int>(frames));
        const Game::Frame frame = game.step();
        if (tracesPath) AllocationTraces::end(frame.isQuiet);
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
    if (tracesPath) {
        AllocationTraces::write(
            (std::string(tracesPath) + "-" + std::to_string(monsters) + "-" + std::to_string(round)).c_str());
    }

    // The one drawn frame. With BENCH_SCREENSHOTS naming a folder, it is kept there as Horde-N.png, to be looked at.
    if (const char* folder = std::getenv("BENCH_SCREENSHOTS")) {
        Engine::screenshot(std::filesystem::path(folder) / ("Horde-" + std::to_string(monsters) + ".png"));
    } else {
        Engine::capture();
    }
    const double perFrame = 1.0 / static_cast<double>(std::max<int64_t>(frames, 1));
    state.counters["monsters"] = static_cast<double>(Game::battle().campArr_2.size());
    const int64_t floorNs = game.floor().stepNs(warmFrames, static_cast<int>(frames));
    state.counters["floor_ratio"] = floorNs > 0 ? static_cast<double>(frameNs) * perFrame / floorNs : 0;
    state.counters["physics_ratio"] = physicsFrameNs > 0 ? static_cast<double>(frameNs) / physicsFrameNs : 0;
    state.counters["own_us"] = static_cast<double>(frameNs - physicsFrameNs) * perFrame / 1000;
    state.counters["physics_us"] = static_cast<double>(physicsFrameNs) * perFrame / 1000;
    state.counters["floor_us"] = static_cast<double>(floorNs) / 1000;
    if (ProcessAllocations::isCounting()) {
        state.counters["allocs"] = static_cast<double>(allocations) * perFrame;
        state.counters["quiet_frames"] = static_cast<double>(quietFrames);
        state.counters["quiet_allocs_max"] = static_cast<double>(quietMost);
        state.counters["quiet_allocs"] =
            quietFrames > 0 ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0;
    }
    state.counters["draw_calls"] = Engine::drawCalls();
    state.counters["peak_mb"] = peakMegabytes();
}

// Three rounds in one run, since a shared machine's load varies from one to the next.
BENCHMARK(Horde)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(600)->Repetitions(3)->Unit(
    benchmark::kMillisecond);

}  // namespace
}  // namespace cb
