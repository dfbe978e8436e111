// What the binder adds to a call from a script: a bound method against a native function given straight to the
// script engine, each called in the same loop.
#include <chrono>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "engine/script/Binder.h"
#include "engine/script/ScriptEnvironment.h"
#include "engine/script/runtime/ScriptRuntime.h"
#include "framework/script/JSEnvExpand.h"

namespace cb {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int callsPerLoop = 1'000'000;

struct Tally : Object {
    int add(int value) { return total += value; }
    int total = 0;
};

Tally tally;
int bareTotal = 0;

/// The script engine's own calling convention, with nothing of ours in between.
bool bareAdd(JSContext* /*cx*/, unsigned argc, JS::Value* vp) {
    const JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    bareTotal += args.get(0).isInt32() ? args.get(0).toInt32() : 0;
    args.rval().setInt32(bareTotal);
    return true;
}

void bindTally() {
    static bool isBound = false;
    if (std::exchange(isBound, true)) return;
    ScriptModule& module = ScriptModule::named("bench");
    module.type<Tally>("Tally").method("add", &Tally::add);
    module.statics("Bench").staticProperty("tally", [] { return &tally; });
}

/// Runs `callee(i)` in a loop, in a module that sees the bound `tally` and the bare `bareAdd`.
int64_t timeLoop(ScriptEnvironment& scripts, std::string_view callee) {
    const std::string source = fmt::format(R"(import {{ Bench }} from "bench";
        const tally = Bench.tally;
        let sum = 0;
        for (let i = 0; i < {}; ++i) sum += {}(i & 7);
        globalThis.sink = sum;)",
                                           callsPerLoop, callee);
    const Clock::time_point start = Clock::now();
    const auto run = scripts.runSource("loop.mjs", source);
    const int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
    if (!run->error.empty()) throw std::runtime_error(run->error);
    return ns;
}

void ScriptCall(benchmark::State& state) {
    bindTally();
    std::optional<ScriptEnvironment> own;
    if (!JSEnvExpand::isEnvExist()) own.emplace(nullptr);
    ScriptEnvironment& scripts = own ? *own : *JSEnvExpand::globalEnv;
    JSContext* cx = ScriptRuntime::context();
    if (!JS_DefineFunction(cx, ScriptRuntime::current().global(), "bareAdd", &bareAdd, 1, 0)) {
        throw std::runtime_error("cannot define the bare function");
    }
    // Once each before timing, so both loops run compiled.
    timeLoop(scripts, "tally.add");
    timeLoop(scripts, "bareAdd");

    int64_t boundNs = 0, bareNs = 0;
    for (auto _ : state) {
        boundNs += timeLoop(scripts, "tally.add");
        bareNs += timeLoop(scripts, "bareAdd");
    }
    const double calls = static_cast<double>(state.iterations()) * callsPerLoop;
    state.counters["bound_ns"] = static_cast<double>(boundNs) / calls;
    state.counters["bare_ns"] = static_cast<double>(bareNs) / calls;
    state.counters["bare_ratio"] = static_cast<double>(boundNs) / static_cast<double>(bareNs);
}

BENCHMARK(ScriptCall)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cb
