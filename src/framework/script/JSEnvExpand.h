#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/script/ScriptEnvironment.h"

namespace cb {

/// The one script environment of the process.
class JSEnvExpand {
public:
    static constexpr const char* firstModule = "behaviours.mjs";

    /// Null before the first start, and for a moment during a restart.
    static inline std::unique_ptr<ScriptEnvironment> globalEnv;
    /// The setting that the first start passes to `InitEnv`. Without one, no debugger listens.
    static inline std::optional<int> debuggerPort;

    /// The first start. A debugger shows the modules as lying under `debugRoot`.
    static void InitEnv(std::string debugRoot, std::optional<int> port);
    /// Makes a new environment and runs its first module.
    static void restartJSEnv();
    /// Also unloads the scripts' bundle. Never while a script is running.
    static void destoryEnv();
    static bool isEnvExist() { return globalEnv != nullptr; }

private:
    static inline std::string _debugRoot;
    static inline std::optional<int> _port;
};

}  // namespace cb
