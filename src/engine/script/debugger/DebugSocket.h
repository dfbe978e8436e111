#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cb {

/// The Debug Adapter Protocol's transport: messages behind a "Content-Length" header, with one client at a time, on
/// loopback only. A client that sends anything else is dropped.
class DebugSocket {
public:
    /// Throws when the port cannot be had.
    explicit DebugSocket(int port);
    DebugSocket(const DebugSocket&) = delete;
    ~DebugSocket();

    bool isConnected() const { return _client >= 0; }
    /// Takes a waiting client, unless there is one already.
    void acceptClient();
    void dropClient();

    /// The next whole message. With `wait` it blocks until there is one or the client has gone.
    std::optional<std::string> receive(bool wait);
    void send(std::string_view message);

private:
    std::optional<std::string> takeMessage();

    int _listener;
    int _client = -1;
    std::string _received;
};

}  // namespace cb
