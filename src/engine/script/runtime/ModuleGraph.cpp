/*
 * Turns paths into compiled modules and follows their evaluation to its end. `run` gets a record
 * from `compile` or `load`, `start` links and evaluates it, and the resulting promise waits in
 * `_waiting` until `finishSettledRuns` sees it settled. While linking, the engine calls back into
 * `resolveImport`, which loads further modules into the same map; `import()` comes through
 * `importLater`. Native modules take the same path with generated source, whose
 * `import.meta.exports` is supplied by `fillImportMeta`.
 */
#include "engine/script/runtime/ModuleGraph.h"

#include <filesystem>
#include <set>

#include <fmt/format.h>
#include <js/Modules.h>
#include <js/Promise.h>
#include <js/PropertyAndElement.h>
#include <js/SourceText.h>

#include "engine/script/runtime/NativeClasses.h"

namespace cb {

namespace {

const ScriptModule* nativeModuleNamed(std::string_view name) {
    for (const ScriptModule& module : ScriptModule::all()) {
        if (module.name == name) return &module;
    }
    return nullptr;
}

/// A native module is an ordinary one that exports what `fillImportMeta` hands it.
std::string sourceOf(const ScriptModule& module) {
    // A set, because a name bound twice in one `export const` is a syntax error, while overlapping
    // descriptions may repeat one. A class `A` and a function `f` give `export const { A, f } =
    // import.meta.exports;`.
    std::set<std::string_view> names;
    for (const NativeClass& described : module.classes) names.insert(described.name);
    for (const NativeMember& function : module.functions.members) names.insert(function.name);
    return fmt::format("export const {{ {} }} = import.meta.exports; {}", fmt::join(names, ", "), module.extraSource);
}

// From "ui/menu.js", "../lib/a.js" becomes "lib/a.js", while "../../a.js" becomes "../a.js" and is
// refused. A specifier without a leading dot, such as "lib/a.js", counts from the scripts' root
// whoever imports it.
std::string resolvePath(const std::string& importer, const std::string& specifier) {
    const bool isRelative = specifier.starts_with("./") || specifier.starts_with("../");
    const std::filesystem::path folder = isRelative ? std::filesystem::path(importer).parent_path() : "";
    std::string path = (folder / specifier).lexically_normal().generic_string();
    if (path.starts_with("../")) throw std::runtime_error("lies outside the scripts");
    return path;
}

/// The promise of the module's end.
JSObject* start(JSContext* cx, JS::HandleObject module) {
    JS::RootedValue promise(cx);
    // A null module is accepted, so a failed load passes straight through with its exception still
    // pending.
    const bool isRunning = module && JS::ModuleInstantiate(cx, module) && JS::ModuleEvaluate(cx, module, &promise);
    return isRunning ? &promise.toObject() : nullptr;
}

void fail(ModuleRun& run, const ScriptFailure& failure) {
    // The run is overwritten in place, so whoever holds the pointer from `run` sees the error.
    run = {.isFinished = true, .error = failure.message + "\n" + failure.stack};
    failure.report();
}

}  // namespace

ModuleGraph::ModuleGraph() {
    JSRuntime* runtime = JS_GetRuntime(ScriptRuntime::context());
    JS::SetModuleResolveHook(runtime, &resolveImport);
    JS::SetModuleDynamicImportHook(runtime, &importLater);
    JS::SetModuleMetadataHook(runtime, &fillImportMeta);
}

std::shared_ptr<const ModuleRun> ModuleGraph::run(const std::string& path, std::optional<std::string_view> source) {
    JSContext* cx = ScriptRuntime::context();
    const auto entered = ScriptRuntime::enter();
    const auto run = std::make_shared<ModuleRun>();
    // A given source is compiled anew, even for a known path, and its path doubles as its debug
    // path. Without one, `load` may return a record that has already run.
    const JS::RootedObject module(cx, source ? compile(path, *source, path) : load(path));
    const JS::RootedObject promise(cx, start(cx, module));
    // Marking the promise as handled keeps a failure from being reported twice, here by `fail` and
    // again by the runtime's list of unhandled rejections.
    if (promise && JS::SetAnyPromiseIsHandled(cx, promise)) {
        const JS::RootedValue held(cx, JS::ObjectValue(*promise));
        _waiting.push_back({run, std::make_shared<ScriptValue>(held)});
        // A module that awaits nothing has settled by now, so its run is finished before the
        // caller gets it.
        finishSettledRuns();
    } else {
        fail(*run, ScriptRuntime::takeFailure());
    }
    return run;
}

void ModuleGraph::finishSettledRuns() {
    if (_waiting.empty()) return;
    // The list is emptied first, since runs that are still pending are pushed back onto it inside
    // the loop.
    for (WaitingRun& waiting : std::exchange(_waiting, {})) {
        const JS::RootedObject promise(ScriptRuntime::context(), &waiting.promise->value().toObject());
        switch (JS::GetPromiseState(promise)) {
            case JS::PromiseState::Pending: _waiting.push_back(std::move(waiting)); break;
            case JS::PromiseState::Fulfilled: waiting.run->isFinished = true; break;
            case JS::PromiseState::Rejected: fail(*waiting.run, ScriptRuntime::failureOf(promise)); break;
        }
    }
}

std::string ModuleGraph::debugPathOf(const std::string& path) const {
    const auto known = _modules.find(path);
    return known != _modules.end() ? known->second.debugPath : "";
}

JSObject* ModuleGraph::load(const std::string& path) {
    // Import cycles end here: `compile` stores a record before its imports are resolved, so a
    // module that is imported back is found and not compiled again.
    if (const auto known = _modules.find(path); known != _modules.end()) return known->second.record;
    try {
        // Native names come before the loaders, so a script file with the same path is not
        // reached.
        if (const ScriptModule* native = nativeModuleNamed(path)) return compile(path, sourceOf(*native), "");
        for (size_t i = _loaders.size(); i-- > 0;) {
            if (!_loaders[i]->FileExists(path)) continue;
            std::string debugPath;
            const std::string source = _loaders[i]->ReadFile(path, debugPath);
            return compile(path, source, std::move(debugPath));
        }
        throw std::runtime_error("no such module");
    } catch (const std::exception& failure) {
        ScriptRuntime::raise(path, failure);
        return nullptr;
    }
}

JSObject* ModuleGraph::compile(const std::string& path, std::string_view source, std::string debugPath) {
    JSContext* cx = ScriptRuntime::context();
    JS::CompileOptions options(cx);
    options.setFileAndLine(path.c_str(), 1);
    JS::SourceText<mozilla::Utf8Unit> text;
    // The text is borrowed and not copied, so `source` has to live until the compilation below is
    // over.
    if (!text.init(cx, source.data(), source.size(), JS::SourceOwnership::Borrowed)) return nullptr;
    const JS::RootedObject record(cx, JS::CompileModule(cx, options, text));
    if (!record) return nullptr;

    const JS::RootedValue name(cx, JS::StringValue(ScriptRuntime::stringOf(path)));
    // The engine hands this value back as the importer's path in `resolveImport` and
    // `importLater`, and as `path` in `fillImportMeta`.
    JS::SetModulePrivate(record, name);
    // A persistent root may be initialised just once, so a recompiled module needs a fresh entry.
    // This comes after the compilation, so source that does not compile leaves the earlier record
    // in place.
    _modules.erase(path);
    Module& module = _modules[path];
    module.record.init(cx, record);
    module.debugPath = std::move(debugPath);
    return record;
}

JSObject* ModuleGraph::resolveImport(JSContext* cx, JS::HandleValue importerPath, JS::HandleObject request) {
    std::string specifier;
    try {
        const JS::RootedString requested(cx, ScriptRuntime::check(JS::GetModuleRequestSpecifier(cx, request)));
        specifier = ScriptRuntime::textOf(requested);
        // An importer without a path counts as lying in the root, so its "./a.js" is "a.js".
        const std::string importer = importerPath.isString() ? ScriptIn(importerPath.address()).toText() : "";
        return ScriptRuntime::current().modules().load(resolvePath(importer, specifier));
    } catch (const std::exception& failure) {
        ScriptRuntime::raise(specifier, failure);
        return nullptr;
    }
}

bool ModuleGraph::importLater(JSContext* cx, JS::HandleValue importerPath, JS::HandleObject request,
                              JS::HandleObject promise) {
    const JS::RootedObject module(cx, resolveImport(cx, importerPath, request));
    const JS::RootedObject evaluation(cx, start(cx, module));
    if (!evaluation) return false;
    // The script learns of a failure through `promise`, so the evaluation's own promise is marked
    // as handled and not reported as well.
    return JS::FinishDynamicModuleImport(cx, evaluation, importerPath, request, promise) &&
           JS::SetAnyPromiseIsHandled(cx, evaluation);
}

bool ModuleGraph::fillImportMeta(JSContext* cx, JS::HandleValue path, JS::HandleObject meta) {
    try {
        if (const ScriptModule* native = nativeModuleNamed(ScriptIn(path.address()).toText())) {
            const JS::RootedObject exports(cx, ScriptRuntime::current().classes().makeExports(*native));
            return JS_DefineProperty(cx, meta, "exports", exports, JSPROP_ENUMERATE);
        }
        // For a script module, `import.meta.url` is the plain path it was compiled under.
        return JS_DefineProperty(cx, meta, "url", path, JSPROP_ENUMERATE);
    } catch (const std::exception& failure) {
        return ScriptRuntime::raise("import.meta", failure);
    }
}

}  // namespace cb
