/*
 * Holds the script side of the debugger: JavaScript that translates between the Debug Adapter
 * Protocol an editor speaks and SpiderMonkey's `Debugger` API. Requests arrive as JSON text from
 * `host`, `answer` looks up the handler by command name, and replies and events leave through
 * `send`. While the game runs, `poll` drains waiting requests. On a stop, `pause` blocks inside
 * the debugger hook and answers requests there until one of them resumes or the connection ends,
 * which keeps the paused frames alive for inspection. Breakpoints are remembered by file, so
 * `onNewScript` can plant them in modules loaded later.
 */
#include "engine/script/debugger/ScriptDebugger.h"

namespace cb {

// Evaluates to a function that takes the game's global and the host and returns `poll`. It must
// run in a global that has `Debugger`, in another compartment than the game. Its text may not
// contain the closing sequence of this raw literal. Step requests set their hooks before `resume`,
// and `pause` clears them again. A step survives an await, since `onPop` ignores such exits.
// Variable references count from 1, because `push` returns the new length: reference 1 is
// `expandables[0]`, and 0 means nothing to expand. They expire when the pause ends. A path ending
// in "/ui/menu.js" matches the module "ui/menu".
const std::string_view debugAdapterSource = R"js((game, host) => {
"use strict";

const threadId = 1;
const mostChildren = 1000;
const dbg = new Debugger();
const breakpoints = new Map();  // by the editor's path of the file: {lines, handler}
let sequence = 0;
let stop = null;                // while paused: {frames, isOver}
let expandables = [];           // a variables reference is a place here, from 1
let steppedFrames = [];

const send = (message) => host.send(JSON.stringify({ seq: ++sequence, ...message }));
const emit = (event, body) => send({ type: "event", event, body });
const lineOf = (frame) => frame.script.getOffsetMetadata(frame.offset).lineNumber;

// Sources

const withoutSuffix = (path) => path.replace(/\.(mjs|js|js\.txt)$/, "");
const isFileOf = (path, url) => `/${withoutSuffix(path.replaceAll("\\", "/"))}`.endsWith(`/${withoutSuffix(url)}`) ||
                                withoutSuffix(path) === withoutSuffix(host.debugPathOf(url));

function sourceOf(url) {
    const known = [...breakpoints.keys()].find((path) => isFileOf(path, url));
    const debugPath = host.debugPathOf(url);
    const suffix = url.slice(withoutSuffix(url).length);
    return { name: url, path: known ?? (debugPath ? withoutSuffix(debugPath) + suffix : undefined) };
}

// Breakpoints

/** Sets the file's breakpoints in these scripts, each at the first statement of its line. Gives the lines that took. */
function plant(scripts, { lines, handler }) {
    return lines.filter((line) => {
        const places = scripts.flatMap((script) => {
            return script.getPossibleBreakpoints({ line }).slice(0, 1).map((place) => ({ script, ...place }));
        });
        const first = places.sort((a, b) => a.columnNumber - b.columnNumber)[0];
        first?.script.setBreakpoint(first.offset, handler);
        return first;
    });
}

const withDescendants = (script) => [script, ...script.getChildScripts().flatMap(withDescendants)];

dbg.onNewScript = (script) => {
    for (const [path, file] of breakpoints) {
        if (script.url && isFileOf(path, script.url)) plant(withDescendants(script), file);
    }
};
dbg.onDebuggerStatement = (frame) => pause(frame, "breakpoint");

// Stopping and stepping

function pause(frame, reason) {
    if (stop) return;  // reached from an expression that is being evaluated
    cancelStep();
    stop = { frames: [], isOver: false };
    for (let caller = frame; caller; caller = caller.older) {
        if (caller.script) stop.frames.push(caller);
    }
    emit("stopped", { reason, threadId, allThreadsStopped: true });
    while (!stop.isOver && host.isConnected()) answer(host.receive(true));
    stop = null;
    expandables = [];
    if (!host.isConnected()) detach();
}

function cancelStep() {
    dbg.onEnterFrame = undefined;
    for (const frame of steppedFrames.splice(0)) {
        if (!frame.terminated) frame.onStep = frame.onPop = undefined;
    }
}

/** Stops at the frame's next statement for which `isWanted(line)` holds, or else in whatever runs after it. */
function stepWithin(frame, reason, isWanted = () => true) {
    steppedFrames.push(frame);
    frame.onStep = () => {
        const place = frame.script.getOffsetMetadata(frame.offset);
        if (place.isStepStart && isWanted(place.lineNumber)) pause(frame, reason);
    };
    frame.onPop = (completion) => {
        if (completion?.await || completion?.yield) return;
        frame.older?.script ? stepWithin(frame.older, reason) : stepIntoCalls(reason);
    };
}

function stepIntoCalls(reason) {
    dbg.onEnterFrame = (frame) => {
        if (frame.script && !stop) stepWithin(frame, reason);
    };
}

function pausedFrame(index = 0) {
    if (!stop?.frames[index]) throw new Error("the scripts are not paused there");
    return stop.frames[index];
}

function stepOver() {
    const line = lineOf(pausedFrame());
    stepWithin(pausedFrame(), "step", (next) => next !== line);
}

function resume() {
    if (stop) stop.isOver = true;
}

function detach() {
    cancelStep();
    breakpoints.clear();
    dbg.clearAllBreakpoints();
    dbg.removeAllDebuggees();
    resume();
}

// Values

function describe(value) {
    if (value instanceof Debugger.Object) {
        const className = value.proto?.getOwnPropertyDescriptor("constructor")?.value?.name ?? value.class;
        const text = value.callable ? `function ${value.name ?? ""}` : value.isError && value.getProperty("message").return;
        return { value: text || className, variablesReference: expandables.push(() => membersOf(value)) };
    }
    const isPlaceholder = typeof value === "object" && value !== null;
    const text = isPlaceholder ? "<unavailable>" : typeof value === "string" ? JSON.stringify(value) : String(value);
    return { value: text, variablesReference: 0 };
}

/** An object's own members, and for a native object the properties of its classes too. */
function membersOf(object) {
    const names = new Set(object.getOwnPropertyNames().slice(0, mostChildren));
    for (let link = object.class === "NativeObject" && object.proto; link?.proto; link = link.proto) {
        for (const name of link.getOwnPropertyNames()) {
            if (link.getOwnPropertyDescriptor(name).get) names.add(name);
        }
    }
    return [...names].map((name) => {
        const read = object.getProperty(name);
        return [name, read.throw ?? read.return];
    });
}

function scopesOf(frame) {
    const locals = new Map();
    const outer = new Map();
    let into = frame.callee ? locals : outer;
    for (let scope = frame.environment; scope?.parent; scope = scope.parent) {
        for (const name of scope.names()) {
            if (!into.has(name) && name !== "arguments") into.set(name, scope.getVariable(name));
        }
        if (scope.calleeScript === frame.script) into = outer;
    }
    if (frame.this instanceof Debugger.Object) locals.set("this", frame.this);
    const scope = (name, values) => ({ name, variablesReference: expandables.push(() => [...values]) });
    return [scope("Local", locals), scope("Outer", outer)];
}

// Requests

const requests = {
    initialize() {
        dbg.addDebuggee(game);
        return { supportsConfigurationDoneRequest: true, supportsEvaluateForHovers: true };
    },
    attach() {},
    configurationDone() {},
    setExceptionBreakpoints() {},
    disconnect: detach,
    threads: () => ({ threads: [{ id: threadId, name: "scripts" }] }),

    setBreakpoints({ source: { path }, breakpoints: wanted = [] }) {
        if (breakpoints.has(path)) dbg.findScripts().forEach((s) => s.clearBreakpoint(breakpoints.get(path).handler));
        const file = { lines: wanted.map(({ line }) => line), handler: { hit: (at) => pause(at, "breakpoint") } };
        breakpoints.set(path, file);
        const planted = plant(dbg.findScripts().filter(({ url }) => url && isFileOf(path, url)), file);
        return { breakpoints: file.lines.map((line) => ({ line, verified: planted.includes(line) })) };
    },

    stackTrace() {
        const stackFrames = (stop?.frames ?? []).map((frame, id) => ({
            id,
            name: frame.callee ? frame.callee.displayName ?? "(anonymous)" : "(module)",
            source: sourceOf(frame.script.url ?? ""),
            line: lineOf(frame),
            column: 1,
        }));
        return { stackFrames, totalFrames: stackFrames.length };
    },
    scopes: ({ frameId }) => ({ scopes: scopesOf(pausedFrame(frameId)) }),
    variables({ variablesReference }) {
        const members = expandables[variablesReference - 1]?.() ?? [];
        return { variables: members.map(([name, value]) => ({ name, ...describe(value) })) };
    },
    evaluate({ expression, frameId }) {
        const outcome = stop ? pausedFrame(frameId).eval(expression) : dbg.addDebuggee(game).executeInGlobal(expression);
        if ("throw" in outcome) throw new Error(describe(outcome.throw).value);
        const { value, variablesReference } = describe(outcome.return);
        return { result: value, variablesReference };
    },

    pause: () => stepIntoCalls("pause"),
    continue() {
        resume();
        return { allThreadsContinued: true };
    },
    next() {
        stepOver();
        resume();
    },
    stepIn() {
        stepOver();
        stepIntoCalls("step");
        resume();
    },
    stepOut() {
        stepWithin(pausedFrame(), "step", () => false);
        resume();
    },
};

function answer(text) {
    let request;
    try {
        request = JSON.parse(text);
    } catch {
        host.hangUp();
    }
    if (!request) return;
    const { seq, command } = request;
    const response = { type: "response", request_seq: seq, command };
    try {
        if (!Object.hasOwn(requests, command)) throw new Error(`"${command}" is not supported`);
        send({ ...response, success: true, body: requests[command](request.arguments ?? {}) });
    } catch (error) {
        send({ ...response, success: false, message: error.message });
    }
    if (command === "initialize") emit("initialized");
    if (command === "disconnect") host.hangUp();
}

return function poll() {
    for (let text; (text = host.receive(false)) !== null;) answer(text);
    if (!host.isConnected() && dbg.hasDebuggee(game)) detach();
};
})js";

}  // namespace cb
