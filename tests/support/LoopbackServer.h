#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace cb {

/// A server written in Python, for as long as this lives. The script prints one line of JSON once it listens, and
/// exits when its standard input closes, so it never outlives the test.
class LoopbackServer {
public:
    /// `script` is a path in the repository.
    explicit LoopbackServer(const std::string& script, std::vector<std::string> arguments = {});
    LoopbackServer(const LoopbackServer&) = delete;
    ~LoopbackServer();

    /// The line that it printed: its ports.
    Json greeting;

private:
    int _process = 0;
    int _channel = -1;
};

}  // namespace cb
