/*
 * Carries debugger messages over a local TCP connection, for one client at a time. Each message is
 * preceded by a header with its length in bytes, which `send` writes and `takeMessage` strips.
 * `receive` collects bytes in `_received` until a whole message is there, so a message may arrive
 * in pieces or together with others. A broken connection or malformed header drops the client and
 * its buffered bytes, while the listener stays open for the next `acceptClient`.
 */
#include "engine/script/debugger/DebugSocket.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/Numbers.h"

namespace cb {

namespace {

constexpr std::string_view lengthField = "Content-Length:";
constexpr std::string_view headerEnd = "\r\n\r\n";
constexpr size_t longestHeader = 256;
constexpr int longestMessage = 16 * 1024 * 1024;

}  // namespace

DebugSocket::DebugSocket(int port) : _listener(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int reuse = 1;  // a restart listens again at once
    setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    if (bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(_listener, 1) != 0) {
        // The reason is read first, because `close` may overwrite `errno`. The listener is closed
        // by hand since the destructor does not run for an object whose constructor throws.
        const std::string reason = std::strerror(errno);
        close(_listener);
        throw std::runtime_error(fmt::format("the script debugger cannot listen on port {}: {}", port, reason));
    }
}

DebugSocket::~DebugSocket() {
    dropClient();
    close(_listener);
}

void DebugSocket::acceptClient() {
    // The listener does not block, so with nobody waiting this returns at once with -1, the same
    // value that `dropClient` leaves. The accepted socket itself does block; `receive` chooses for
    // each call whether to wait.
    if (!isConnected()) _client = accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
}

void DebugSocket::dropClient() {
    if (isConnected()) close(_client);
    _client = -1;
    _received.clear();
}

std::optional<std::string> DebugSocket::receive(bool wait) {
    while (isConnected()) {
        // Looks in the buffer before the socket, as one read may have brought several messages.
        // `takeMessage` can also drop the client, and then there is no socket left to read from.
        if (std::optional<std::string> message = takeMessage(); message || !isConnected()) return message;
        char chunk[4096];
        const ssize_t count = recv(_client, chunk, sizeof chunk, wait ? 0 : MSG_DONTWAIT);
        if (count > 0) {
            // An incomplete message stays in the buffer across calls, so polling without waiting
            // loses nothing.
            _received.append(chunk, count);
        } else if (count < 0 && errno == EAGAIN) {
            // No data yet and no wish to wait: the client stays connected. A count of 0 instead
            // means that the other side closed, and an interrupted read is simply repeated.
            break;
        } else if (count == 0 || errno != EINTR) {
            dropClient();
        }
    }
    return std::nullopt;
}

std::optional<std::string> DebugSocket::takeMessage() {
    const size_t end = _received.find(headerEnd);
    // Without the end of a header more bytes are awaited, but only up to 256. Beyond that `end` is
    // still `npos`, which fails the `isHeader` test below, so a client that sends something else
    // is dropped and cannot fill the buffer.
    if (end == std::string::npos && _received.size() <= longestHeader) return std::nullopt;

    const std::string_view firstLine = std::string_view(_received).substr(0, _received.find('\r'));
    // The length has to be on the first line; further header lines are skipped unread.
    const bool isHeader = end <= longestHeader && firstLine.starts_with(lengthField);
    const int length = isHeader ? parseInt(firstLine.substr(lengthField.size())).value_or(-1) : -1;
    if (length < 0 || length > longestMessage) {
        dropClient();
        return std::nullopt;
    }
    const size_t start = end + headerEnd.size();
    // For "Content-Length: 17" the header ends at 18 and the body starts at 22, so 39 bytes must
    // be there. Until then nothing is removed, and the header is parsed again on the next try.
    if (_received.size() < start + length) return std::nullopt;
    std::string message = _received.substr(start, length);
    _received.erase(0, start + length);
    return message;
}

void DebugSocket::send(std::string_view message) {
    const std::string framed = fmt::format("{} {}{}{}", lengthField, message.size(), headerEnd, message);
    // The socket may take just part of the data, so the loop goes on with the rest. It blocks
    // while the client is slow to read.
    for (std::string_view rest = framed; isConnected() && !rest.empty();) {
        // Without MSG_NOSIGNAL, writing to a connection that the client has closed would raise
        // SIGPIPE, which ends the process by default. This way it is an ordinary error that drops
        // the client.
        const ssize_t count = ::send(_client, rest.data(), rest.size(), MSG_NOSIGNAL);
        if (count > 0) {
            rest.remove_prefix(count);
        } else if (errno != EINTR) {
            dropClient();
        }
    }
}

}  // namespace cb
