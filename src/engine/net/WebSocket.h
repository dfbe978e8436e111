#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cb {

/// One ws:// or wss:// connection. Nothing here blocks: it makes progress inside `poll`, which also answers pings.
/// Over TLS the server's certificate and host name are checked against the system's trusted authorities.
class WebSocket {
public:
    static constexpr size_t largestMessage = size_t{64} << 20;

    enum class State { Connecting, Open, Closed, Failed };

    struct Message {
        bool isBinary = false;
        std::vector<uint8_t> bytes;
    };

    /// Starts connecting. Throws `std::invalid_argument` for a text that is no URI; any scheme but the two fails.
    explicit WebSocket(std::string_view url);
    WebSocket(const WebSocket&) = delete;
    /// Cuts the connection.
    ~WebSocket();

    void poll();

    /// Stays `Open` until every message that arrived before the end has been taken.
    State state() const;
    /// Why the state is `Failed`.
    const std::string& failure() const;

    /// Queues one binary message. Ignored unless open.
    void send(std::vector<uint8_t> bytes);
    /// The next whole message. No further one is read while it waits here.
    std::optional<Message> takeMessage();

private:
    class Connection;

    std::shared_ptr<Connection> _connection;
};

}  // namespace cb
