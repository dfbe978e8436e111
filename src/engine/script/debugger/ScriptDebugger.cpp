/*
 * Serves one debugger client by running an adapter script beside the game's own scripts. The owner
 * calls `poll`, which accepts a client and, once the first has connected, has `startAdapter` build
 * a second global, evaluate the adapter there and keep the function it returns. From then on
 * `poll` calls that function in the adapter's realm. The adapter reaches the socket through the
 * small native functions at the top, which carry the socket's address in a reserved slot.
 */
#include "engine/script/debugger/ScriptDebugger.h"

#include <js/Debug.h>
#include <jsfriendapi.h>

#include "engine/script/runtime/ModuleGraph.h"

namespace cb {

namespace {

using Service = void (*)(DebugSocket&, ScriptIn argument, ScriptOut result);

void receive(DebugSocket& socket, ScriptIn wait, ScriptOut result) {
    const std::optional<std::string> message = socket.receive(wait.toBool());
    // Null tells the adapter that no message is there, which an empty text could not.
    message ? result.setText(*message) : result.setNull();
}

void send(DebugSocket& socket, ScriptIn message, ScriptOut) {
    socket.send(message.toText());
}

void isConnected(DebugSocket& socket, ScriptIn, ScriptOut result) {
    result.setBool(socket.isConnected());
}

void hangUp(DebugSocket& socket, ScriptIn, ScriptOut) {
    socket.dropClient();
}

void debugPathOf(DebugSocket&, ScriptIn path, ScriptOut result) {
    result.setText(ScriptRuntime::current().modules().debugPathOf(path.toText()));
}

template <Service service>
bool callService(JSContext*, unsigned argc, JS::Value* vp) {
    const JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto& socket = *static_cast<DebugSocket*>(js::GetFunctionNativeReserved(&args.callee(), 0).toPrivate());
    // The return value shares its slot with the callee, so the socket has to be read from the
    // callee before this line. Services that write no result leave undefined.
    args.rval().setUndefined();
    try {
        service(socket, ScriptIn(args.get(0).address()), ScriptOut(args.rval().address()));
    } catch (const std::exception& failure) {
        return ScriptRuntime::raise("debugger", failure);
    }
    return true;
}

}  // namespace

ScriptDebugger::ScriptDebugger(int port) : _socket(port) {}

void ScriptDebugger::poll() {
    _socket.acceptClient();
    if (!_poll.initialized()) {
        // Nothing is built before the first client. Afterwards the adapter stays and is polled
        // even when nobody is connected.
        if (!_socket.isConnected()) return;
        startAdapter();
    }
    JSContext* cx = ScriptRuntime::context();
    const JSAutoRealm realm(cx, _global);
    JS::RootedValue ignored(cx);
    if (!JS::Call(cx, JS::UndefinedHandleValue, _poll, JS::HandleValueArray::empty(), &ignored)) {
        _socket.dropClient();
        const ScriptFailure failure = ScriptRuntime::takeFailure();
        const JSAutoRealm game(cx, ScriptRuntime::current().global());  // the console's listeners may be scripts
        failure.report();
    }
}

void ScriptDebugger::startAdapter() {
    JSContext* cx = ScriptRuntime::context();
    _global.init(cx, ScriptRuntime::makeGlobal());
    const JSAutoRealm realm(cx, _global);
    ScriptRuntime::check(JS_DefineDebuggerObject(cx, _global));

    const JS::RootedObject host(cx, ScriptRuntime::check(JS_NewPlainObject(cx)));
    const std::pair<const char*, JSNative> services[] = {{"receive", &callService<receive>},
                                                         {"send", &callService<send>},
                                                         {"isConnected", &callService<isConnected>},
                                                         {"hangUp", &callService<hangUp>},
                                                         {"debugPathOf", &callService<debugPathOf>}};
    for (const auto& [name, native] : services) {
        JSFunction* function = ScriptRuntime::check(js::DefineFunctionWithReserved(cx, host, name, native, 1, 0));
        js::SetFunctionNativeReserved(JS_GetFunctionObject(function), 0, JS::PrivateValue(&_socket));
    }

    JS::RootedValueArray<2> arguments(cx);
    arguments[0].setObject(*ScriptRuntime::current().global());
    arguments[1].setObject(*host);
    // The game's global lives in another compartment, so the adapter must be given a wrapper for
    // it and not the bare object.
    ScriptRuntime::check(JS_WrapValue(cx, arguments[0]));
    JS::RootedValue adapter(cx);
    ScriptRuntime::evaluate("debug adapter", debugAdapterSource, &adapter);
    // `adapter` is both callee and result: it goes in as the evaluated function and comes out as
    // the poll function.
    ScriptRuntime::check(JS::Call(cx, JS::UndefinedHandleValue, adapter, arguments, &adapter));
    _poll.init(cx, adapter);
}

}  // namespace cb
