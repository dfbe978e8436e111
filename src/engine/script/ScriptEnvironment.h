#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace cb {

/// Where an environment gets its modules from. Paths have no "./" or "../" left in them.
class ScriptLoader {
public:
    virtual ~ScriptLoader() = default;
    virtual bool FileExists(const std::string& filepath) = 0;
    /// The module's source. `debugpath` receives the location that a debugger shows for it.
    virtual std::string ReadFile(const std::string& filepath, std::string& debugpath) = 0;
};

/// The progress of a module, which may wait at its top level for many frames.
struct ModuleRun {
    bool isFinished = false;
    /// Message and stack of what it threw; empty after a success.
    std::string error;
};

class ScriptRuntime;

/// One JavaScript world: ES modules from a loader, the `ScriptModule`s by their bare names, and a global `console`.
/// At most one exists at a time. What a script throws ends where native code called it, as a console exception.
class ScriptEnvironment {
public:
    /// With a `debugPort`, a debugger can attach there, on loopback only.
    explicit ScriptEnvironment(std::shared_ptr<ScriptLoader> loader, std::optional<int> debugPort = {});
    ScriptEnvironment(const ScriptEnvironment&) = delete;
    /// From here on every script function that native code holds counts as unset. Never while `isScriptOnStack`.
    ~ScriptEnvironment();

    /// Loads the module with its imports and runs it as far as it gets without waiting. A module runs once.
    std::shared_ptr<const ModuleRun> runModule(const std::string& path);
    /// Likewise, for a module that is given as text and imports relative to `path`.
    std::shared_ptr<const ModuleRun> runSource(const std::string& path, std::string_view source);

    /// Asked before the environment's own loader, for the paths that it says exist.
    void addLoader(std::shared_ptr<ScriptLoader> loader);

    /// Once a frame: runs promise jobs, reports rejections that nobody handled, and lets go of the native objects
    /// whose script twins were collected.
    void tick();
    void collectGarbage();

    static bool isScriptOnStack();

private:
    std::unique_ptr<ScriptRuntime> _runtime;
};

}  // namespace cb
