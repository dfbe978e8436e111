#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/script/ScriptEnvironment.h"

namespace cb {

/// Runs test modules inside the application, and keeps the log's error lines. Made before the application, so that it
/// misses none. It offers the module "host":
///
///     await frames(n)               resumes between two frames
///     await timer(ms)               resumes when a millisecond timer of the game's timer service fires
///     touch(phase, x, y, finger)    "began", "moved", "ended" or "canceled"; pixels from the bottom left
///     screenshot(path), print(text)
///     pixel(x, y)                   [r, g, b, a] of the scene as it stands, pixels from the bottom left
///     expectError(text)             some error line must hold the text; all that do are forgiven
///     phone.received()              the {event, params} that the game has sent since the last call
///     phone.send(event, params)     delivered in the next frame
///     restartCount()                a restart ends a module, so `runFile` runs it again from the top
///     headless()                    false in a window, on the real clock
///     battleFrames()                logic frames of the running battle, or -1
///     processorMs()                 processor time of the main thread
///     systemMs()                    the system's date, which the game does not read; `Date` is the game's clock
class ScenarioHost {
public:
    ScenarioHost();
    ScenarioHost(const ScenarioHost&) = delete;
    ~ScenarioHost();

    /// Both run frames until the module has finished, and give what it threw: "" after a success.
    /// The file may import others from its folder and below.
    std::string runFile(const std::filesystem::path& file);
    std::string runSource(const std::string& name, std::string_view source);
    /// Lets the running scripts import the files of `folder` as "scenario/...", until the next restart.
    static void addModuleFolder(const std::filesystem::path& folder);

    /// The error lines since the last call that nobody expected, and a line for each expected one that did not come.
    std::vector<std::string> takeErrors();

private:
    struct Sleeper {
        int wakeFrame;
        Delegate<void()> wake;
    };

    static void bindHostModule();
    void recordError(std::string_view line) { _errors.emplace_back(line); }
    /// False when a restart came first.
    bool finish(const ModuleRun& run);
    void wakeSleepers();

    static inline ScenarioHost* _current = nullptr;

    std::vector<Sleeper> _sleepers;
    std::vector<std::string> _errors;
    std::vector<std::string> _expectedErrors;
    int _restartCount = 0;
};

}  // namespace cb
