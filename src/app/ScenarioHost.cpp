/*
 * Runs a script module inside the live game, stepping the engine until the module has finished.
 * The module steers the game through the bound module "host", whose waits end in `wakeSleepers` or
 * in a timer. `runFile` starts its file anew after each restart of the game, while `runSource`
 * runs its text once. Errors logged meanwhile are gathered, and `takeErrors` compares them with
 * those the module said to expect. The bound functions find their host through `_current`, so one
 * must be alive while scripts use them.
 */
#include "app/ScenarioHost.h"

#include <chrono>

#include "app/DesktopBridge.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleSceneManager.h"
#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Files.h"
#include "engine/core/Lists.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/script/Binder.h"
#include "framework/script/JSEnvExpand.h"
#include "framework/services/LogsManager.h"
#include "framework/services/MessageManager.h"
#include "framework/services/TimerManager.h"

namespace cb {

namespace {

// The script side of the module: it turns the wake callbacks into promises and the envelopes into
// objects. `phone.received()` empties the record, so each envelope is given out once.
constexpr const char* hostSource = R"(
export const frames = (count = 1) => new Promise(resolve => afterFrames(count, resolve));
export const timer = (ms) => new Promise(resolve => afterMs(ms, resolve));
export const phone = {
    received: () => takeEnvelopes().map(envelope => JSON.parse(envelope)),
    send: (event, params = null) => sendEnvelope(JSON.stringify({ event, params })),
};
)";

/// Shows the files of one folder as the modules "scenario/...", apart from the game's own.
class FolderLoader : public ScriptLoader {
public:
    static constexpr std::string_view prefix = "scenario/";

    explicit FolderLoader(std::filesystem::path folder) : _folder(std::move(folder)) {}

    // Claims every name with the prefix, even where no file exists, so that `ReadFile` can answer
    // with an error that names the path.
    bool FileExists(const std::string& filepath) override { return filepath.starts_with(prefix); }

    std::string ReadFile(const std::string& filepath, std::string& debugpath) override {
        // "scenario/lib/a.js" is read from "lib/a.js" in the folder.
        debugpath = _folder / filepath.substr(prefix.size());
        const OptionalText source = readFile(debugpath);
        // A missing file becomes a module that throws when it runs. `dump` quotes and escapes the
        // message, so quotes or backslashes in the path cannot break the source.
        return source ? *source : "throw new Error(" + Json("cannot read " + debugpath).dump() + ");";
    }

private:
    std::filesystem::path _folder;
};

struct RestartWatch : IMessgae {
    RestartWatch() { MessageManager::registMessage(MessageManager::EVENT_GAMEDESTORY, this); }
    void receiveMessgae(std::string_view, const Value&) override { hasRestarted = true; }

    bool hasRestarted = false;
};

DesktopBridge& phone() {
    // Throws `std::bad_cast` if the current bridge is of another kind.
    return dynamic_cast<DesktopBridge&>(*NativeBridge::current);
}

void touch(std::string_view phase, float x, float y, int fingerId) {
    // The order must match `TouchPhase`, because the index is cast straight to it: "ended" is 3.
    constexpr std::array<std::string_view, 5> phases = {"began", "moved", "stationary", "ended", "canceled"};
    const int index = indexOf(phases, phase);
    if (index < 0) throw ScriptTypeError("no touch phase \"" + std::string(phase) + "\"");
    Input::queueTouch(static_cast<TouchPhase>(index), {x, y}, fingerId);
}

/// Red, green, blue and alpha, 0 to 255; empty outside the screen.
std::vector<int> pixel(int x, int y) {
    // Every call captures the whole screen, even for a point outside it, so reading many pixels
    // costs as many captures.
    const Bitmap shown = Engine::capture();
    if (x < 0 || y < 0 || x >= shown.width() || y >= shown.height()) return {};
    const Color32 color = shown.at(x, y);
    return {color.r, color.g, color.b, color.a};
}

/// Processor time that the calling thread, the main one, has used: it sleeps while a window waits for its next frame.
double processorMs() {
    return static_cast<double>(Clock::threadProcessorNs()) / 1e6;
}

/// The system's date in milliseconds, read apart from the game's clock, which scripts' `Date` follows.
double systemMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int battleFrames() {
    const BattleLogicalControler* battle = BattleSceneManager::controler;
    return battle ? battle->updateCount : -1;
}

std::vector<std::string> takeEnvelopes() {
    return std::exchange(phone().received, {});
}

}  // namespace

ScenarioHost::ScenarioHost() {
    _current = this;
    bindHostModule();
    LogsManager::listenToEngineErrors();
    LogsManager::errorWritten.add({this, &ScenarioHost::recordError});
}

ScenarioHost::~ScenarioHost() {
    LogsManager::errorWritten.remove({this, &ScenarioHost::recordError});
    _current = nullptr;
}

void ScenarioHost::bindHostModule() {
    ScriptModule& module = ScriptModule::named("host");
    // The module outlives the host that bound it, so a later host finds the source set and binds
    // nothing. This is why the functions go through `_current` and do not capture a host.
    if (!module.extraSource.empty()) return;
    module
        .function("afterFrames",
                  [](int count, Delegate<void()> wake) {
                      // Asked for 3 frames on frame 100, it is due on frame 103. A count of 0 or
                      // less is due at once, without an engine step.
                      _current->_sleepers.push_back({Time::frameCount + count, std::move(wake)});
                  })
        .function("afterMs",
                  [](int ms, Delegate<void()> wake) {
                      TimerManager::instance().setTimeout([wake](const Values&) { wake(); }, {}, ms);
                  })
        .function("touch", &touch, defaults(0))
        .function("screenshot", [](const std::string& file) { Engine::screenshot(file); })
        .function("pixel", &pixel)
        .function("print", [](const Value& text) { Console::log(text.toString()); })
        .function("expectError", [](std::string text) { _current->_expectedErrors.push_back(std::move(text)); })
        .function("restartCount", [] { return _current->_restartCount; })
        .function("headless", &Engine::isHeadless)
        .function("battleFrames", &battleFrames)
        .function("processorMs", &processorMs)
        .function("systemMs", &systemMs)
        .function("takeEnvelopes", &takeEnvelopes)
        .function("sendEnvelope", [](std::string envelope) { phone().sendEnvelope(std::move(envelope)); })
        .source(hostSource);
}

void ScenarioHost::addModuleFolder(const std::filesystem::path& folder) {
    if (JSEnvExpand::isEnvExist()) JSEnvExpand::globalEnv->addLoader(std::make_shared<FolderLoader>(folder));
}

std::string ScenarioHost::runFile(const std::filesystem::path& file) {
    // The count rises only when a restart cut the module short. The file then runs again from its
    // top, and `restartCount` tells it which run this is: 0 at first, 1 after one restart.
    for (; JSEnvExpand::isEnvExist(); ++_restartCount) {
        // Added on each pass, since a restart brings a new script environment that does not have
        // this loader.
        addModuleFolder(file.parent_path());
        const auto run =
            JSEnvExpand::globalEnv->runModule(std::string(FolderLoader::prefix) + file.filename().string());
        if (finish(*run)) return run->error;
    }
    // Also the answer when a restart left no script environment to run the file again in.
    return "The game's scripts did not start";
}

std::string ScenarioHost::runSource(const std::string& name, std::string_view source) {
    if (!JSEnvExpand::isEnvExist()) return "The game's scripts did not start";
    const auto run = JSEnvExpand::globalEnv->runSource(name, source);
    return finish(*run) ? run->error : "A restart ended the module";
}

// Gives true when the module has finished, with or without an error, and false when a restart of
// the game ended it.
bool ScenarioHost::finish(const ModuleRun& run) {
    RestartWatch watch;
    // Sleepers are woken once before the first step, so a module that needs no frames finishes
    // without one.
    for (wakeSleepers(); !run.isFinished; wakeSleepers()) {
        // An exception, because neither result would be true of a module that was stopped halfway.
        if (Engine::isQuitting()) throw EngineError("the window was closed before the module finished");
        Engine::step();
        // Tested right after the step, before the loop looks at the module again: it went with the
        // old game and would be waited for in vain.
        if (watch.hasRestarted) return false;
    }
    return true;
}

void ScenarioHost::wakeSleepers() {
    const auto isDue = [](const Sleeper& sleeper) { return sleeper.wakeFrame <= Time::frameCount; };
    do {
        // The list is taken out first, so that a callback can add sleepers while this loop runs.
        // On frame 10, one due at 10 is woken and one due at 12 is put back.
        for (const Sleeper& sleeper : std::exchange(_sleepers, {})) {
            isDue(sleeper) ? sleeper.wake() : _sleepers.push_back(sleeper);
        }
        // Lets the woken scripts go on. They may ask for another wait of 0 frames, which is due
        // already, so the loop repeats until nothing is due.
        JSEnvExpand::globalEnv->tick();
    } while (std::ranges::any_of(_sleepers, isDue));
}

// Gives the errors nobody expected and the expectations nothing met; empty means all went as the
// module said. A text matches any line that contains it, and one text covers several lines. With
// "missing" expected, the lines "image missing" and "bad json" leave only "bad json". Both lists
// are emptied, so the next call starts afresh.
std::vector<std::string> ScenarioHost::takeErrors() {
    const std::vector<std::string> lines = std::exchange(_errors, {});
    const std::vector<std::string> expected = std::exchange(_expectedErrors, {});
    std::vector<std::string> faults;
    for (const std::string& line : lines) {
        if (std::ranges::none_of(expected, [&](const std::string& text) { return containsText(line, text); }))
            faults.push_back(line);
    }
    for (const std::string& text : expected) {
        if (std::ranges::none_of(lines, [&](const std::string& line) { return containsText(line, text); }))
            faults.push_back("An expected error did not come: " + text);
    }
    return faults;
}

}  // namespace cb
