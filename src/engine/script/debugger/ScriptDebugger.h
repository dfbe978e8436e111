#pragma once

#include "engine/script/debugger/DebugSocket.h"
#include "engine/script/runtime/ScriptRuntime.h"

namespace cb {

/// Lets an editor debug the current environment's scripts over the Debug Adapter Protocol. The adapter is itself a
/// script, in a global of its own, because that is where the script engine offers its `Debugger`. Scripts run at full
/// speed until a client attaches; while they stand at a breakpoint, the whole game does.
class ScriptDebugger {
public:
    /// Throws when the port cannot be had.
    explicit ScriptDebugger(int port);

    /// Once a frame: answers the requests that have arrived.
    void poll();

private:
    void startAdapter();

    DebugSocket _socket;
    JS::PersistentRootedObject _global;
    JS::PersistentRootedValue _poll;
};

/// JavaScript for a function that takes the game's global and the transport, and returns the adapter's poll.
extern const std::string_view debugAdapterSource;

}  // namespace cb
