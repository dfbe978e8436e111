#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/script/ScriptEnvironment.h"
#include "engine/script/runtime/ScriptRuntime.h"

namespace cb {

/// The modules of one environment, by path: finds, compiles, links and runs them.
class ModuleGraph {
public:
    ModuleGraph();

    /// Later loaders are asked first.
    void addLoader(std::shared_ptr<ScriptLoader> loader) { _loaders.push_back(std::move(loader)); }

    /// Without a `source` the module comes from the loaders.
    std::shared_ptr<const ModuleRun> run(const std::string& path, std::optional<std::string_view> source);
    /// Ends the runs whose modules have stopped waiting.
    void finishSettledRuns();

    /// Where a debugger shows the module that was loaded under that path; "" for an unknown one.
    std::string debugPathOf(const std::string& path) const;

private:
    struct Module {
        JS::PersistentRootedObject record;
        std::string debugPath;
    };

    struct WaitingRun {
        std::shared_ptr<ModuleRun> run;
        std::shared_ptr<ScriptValue> promise;
    };

    // These give null, or false, with an exception pending.
    JSObject* load(const std::string& path);
    JSObject* compile(const std::string& path, std::string_view source, std::string debugPath);
    static JSObject* resolveImport(JSContext* cx, JS::HandleValue importerPath, JS::HandleObject request);
    static bool importLater(JSContext* cx, JS::HandleValue importerPath, JS::HandleObject request,
                            JS::HandleObject promise);
    static bool fillImportMeta(JSContext* cx, JS::HandleValue path, JS::HandleObject meta);

    std::vector<std::shared_ptr<ScriptLoader>> _loaders;
    std::map<std::string, Module> _modules;
    std::vector<WaitingRun> _waiting;
};

}  // namespace cb
