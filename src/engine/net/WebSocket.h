#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cb {

/// One ws:// or wss:// connection. Nothing here blocks: it makes progress inside `poll`. Once open it reads all the
/// time, whether or not the messages that came are taken, so that pings are answered and a close is seen.
/// Over TLS the server's certificate and host name are checked against the system's trusted authorities.
class WebSocket {
public:
    static constexpr size_t largestMessage = size_t{64} << 20;

    enum class State { Connecting, Open, Closed, Failed };

    struct Message {
        bool isBinary = false;
        std::vector<uint8_t> bytes;
    };

    /// Starts connecting. Throws `std::invalid_argument` for a text that is no URI; any scheme but the two fails, and
    /// so does a connection that is not open, its handshakes done, `connectTimeoutMs` after this by the clock (0 waits
    /// for ever).
    explicit WebSocket(std::string_view url, double connectTimeoutMs = 0);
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
    /// The next whole message, in the order they came.
    std::optional<Message> takeMessage();

private:
    class Connection;

    std::shared_ptr<Connection> _connection;
    double _connectStartMs;
    double _connectTimeoutMs;
};

}  // namespace cb
