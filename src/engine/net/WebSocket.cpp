/*
 * Speaks the WebSocket client protocol through Asio and Beast as a chain of asynchronous steps:
 * look up the name, connect, shake hands over TLS for wss, upgrade, then read in a loop. No thread
 * is started for the handlers: they run inside `poll`, on one context that all sockets share, so
 * polling one socket also moves the others on. `then` links the steps, keeps the `Connection`
 * alive while an operation is pending and drops whatever completes after the end. Messages wait in
 * a queue until `takeMessage` fetches them.
 */
#include "engine/net/WebSocket.h"

#include <deque>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <fmt/format.h>

#include "engine/core/Clock.h"
#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"

namespace cb {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using Failure = boost::system::error_code;
using Tcp = asio::ip::tcp;

/// Bounds the work of one poll, so that a fast server cannot hold a frame up.
constexpr int mostStepsInAPoll = 512;

asio::io_context& network() {
    static auto& context = *new asio::io_context;  // never freed: that would wait for a name lookup under way
    return context;
}

struct Address {
    std::string scheme, authority, host, port, target;
};

// Splits the text without decoding it. The scheme "WSS", the authority "host:9000" and the rest
// "?q=1#top" give "wss", the host "host", the port 9000 and the target "/?q=1".
Address parseAddress(std::string_view url) {
    const auto require = [&](bool holds) {
        if (!holds) throw std::invalid_argument("invalid URI: " + std::string(url));
    };
    // Host and target go into the handshake request as they stand, where a space or line break
    // would split them. The unsigned type keeps bytes above 127 from counting as negative and
    // being refused.
    require(std::ranges::none_of(url, [](unsigned char c) { return c <= ' '; }));
    const size_t schemeEnd = url.find("://");
    require(schemeEnd != std::string_view::npos && schemeEnd > 0);

    Address address{.scheme = toLower(url.substr(0, schemeEnd))};
    // The fragment is cut off, as it is not sent to a server. With no '#', `find` gives npos and
    // the whole text stays.
    const std::string_view rest = url.substr(0, url.find('#', schemeEnd)).substr(schemeEnd + 3);
    address.authority = rest.substr(0, rest.find_first_of("/?"));
    address.target = rest.substr(address.authority.size());
    if (!address.target.starts_with('/')) address.target.insert(0, "/");

    // The colons inside a bracketed IPv6 host are not port separators. "[::1]" therefore gets the
    // usual port, while "[::1]:9000" is split at its last colon.
    const size_t colon = address.authority.ends_with(']') ? std::string::npos : address.authority.rfind(':');
    // Other schemes get 80 too, which doesn't matter, as `start` refuses them.
    const char* usualPort = address.scheme == "wss" ? "443" : "80";
    address.host = address.authority.substr(0, colon);
    address.port = colon == std::string::npos ? usualPort : address.authority.substr(colon + 1);
    std::erase_if(address.host, [](char c) { return c == '[' || c == ']'; });
    // Text that is no number becomes 0 and is refused, as 0 itself is.
    const int port = parseInt(address.port).value_or(0);
    require(!address.host.empty() && port > 0 && port <= UINT16_MAX);
    return address;
}

/// The name to ask the resolver for. "localhost" and the names under it are this machine, even where the system's
/// resolver has no entry for them; the HTTP client takes them so too.
std::string lookupName(const std::string& host) {
    const std::string name = toLower(host);
    return name == "localhost" || name.ends_with(".localhost") ? "127.0.0.1" : host;
}

/// A TCP stream with or without TLS. Its handlers are type-erased, which spares the compiler two WebSocket stacks
/// and a TLS stack for each of their operations.
class Transport {
public:
    using executor_type = Tcp::socket::executor_type;

    executor_type get_executor() { return socket.get_executor(); }

    template <class Buffers, class Handler>
    void async_read_some(const Buffers& buffers, Handler handler) {
        // Handling one buffer is enough: a "some" operation may move less than was asked, and
        // Beast calls again for the rest. The single buffer type is what lets the call take a
        // `Done`.
        const auto first = firstOf<asio::mutable_buffer>(buffers);
        Done done = erase(std::move(handler));
        tls ? tls->async_read_some(first, std::move(done)) : socket.async_read_some(first, std::move(done));
    }

    template <class Buffers, class Handler>
    void async_write_some(const Buffers& buffers, Handler handler) {
        const auto first = firstOf<asio::const_buffer>(buffers);
        Done done = erase(std::move(handler));
        tls ? tls->async_write_some(first, std::move(done)) : socket.async_write_some(first, std::move(done));
    }

    // Beast finds this by its name. Closing cancels what is pending on the socket, and closing
    // again does no harm, so `end` needs no check.
    friend void beast_close_socket(Transport& transport) {
        Failure ignored;
        transport.socket.close(ignored);
    }

    template <class Handler>
    friend void async_teardown(beast::role_type, Transport& transport, Handler handler) {
        beast_close_socket(transport);
        // Posted rather than called, since a completion handler must not run inside the function
        // that starts the operation.
        asio::post(network(), [handler = std::move(handler)]() mutable { handler(Failure()); });
    }

    Tcp::socket socket{network()};
    // Empty for ws. It refers to `socket`, so it is declared after it and destroyed before it.
    std::optional<asio::ssl::stream<Tcp::socket&>> tls;

private:
    using Done = std::function<void(Failure, size_t)>;

    template <class Buffer, class Buffers>
    static Buffer firstOf(const Buffers& buffers) {
        for (const Buffer buffer : beast::buffers_range_ref(buffers)) {
            if (buffer.size() > 0) return buffer;
        }
        return {};
    }

    template <class Handler>
    static Done erase(Handler handler) {
        // `std::function` must be copyable but Beast's handlers may only be movable, so the
        // handler sits behind a shared pointer.
        return [shared = std::make_shared<Handler>(std::move(handler))](Failure failure, size_t count) {
            (*shared)(failure, count);
        };
    }
};

asio::ssl::context& tlsContext() {
    static auto& context = []() -> asio::ssl::context& {
        auto& made = *new asio::ssl::context(asio::ssl::context::tls_client);
        SSL_CTX_set_min_proto_version(made.native_handle(), TLS1_2_VERSION);
        made.set_default_verify_paths();
        // This checks the certificate chain; the host name differs per connection and is checked
        // by the callback set in `secure`.
        made.set_verify_mode(asio::ssl::verify_peer);
        return made;
    }();
    return context;
}

}  // namespace

/// Its operations under way share it, so it outlives the `WebSocket` until they have been cancelled.
class WebSocket::Connection : public std::enable_shared_from_this<Connection> {
public:
    explicit Connection(Address address) : _address(std::move(address)) { _stream.read_message_max(largestMessage); }

    // Kept out of the constructor because `then` calls `shared_from_this`, which needs a shared
    // pointer that already owns the object.
    void start() {
        if (_address.scheme != "ws" && _address.scheme != "wss")
            return end(State::Failed, "the scheme is not ws or wss");
        _resolver.async_resolve(lookupName(_address.host), _address.port, then(&Connection::connect));
    }

    // Beast allows one write at a time. A size of 1 means that nothing was being written;
    // otherwise `dropWritten` gets to these bytes in turn.
    void send(std::vector<uint8_t> bytes) {
        _outgoing.push_back(std::move(bytes));
        if (_outgoing.size() == 1) writeNext();
    }

    // Cancelled operations complete later with an error, but `then` sees the new state and ignores
    // them, so the reason set here is not overwritten.
    void end(State how, std::string reason = {}) {
        state = how;
        failure = std::move(reason);
        beast_close_socket(_stream.next_layer());
    }

    State state = State::Connecting;
    std::string failure;
    std::deque<Message> messages;

private:
    /// A completion handler that goes on with `step`, unless the operation failed or the connection has ended.
    template <class... Results>
    std::function<void(Failure, Results...)> then(void (Connection::*step)(Results...)) {
        // Holding `self` keeps the buffers and the stream alive until the operation completes. A
        // close by the server counts as `Closed`, any other error as `Failed`.
        return [self = shared_from_this(), step](Failure failed, Results... results) {
            if (self->state == State::Closed || self->state == State::Failed) return;
            if (failed == beast::websocket::error::closed) return self->end(State::Closed);
            failed ? self->end(State::Failed, failed.message()) : (*self.*step)(results...);
        };
    }

    void connect(const Tcp::resolver::results_type& endpoints) {
        asio::async_connect(_stream.next_layer().socket, endpoints, then(&Connection::secure));
    }

    void secure(const Tcp::endpoint&) {
        Transport& transport = _stream.next_layer();
        Failure ignored;
        // Sends small messages at once instead of gathering them; if it fails, only delay is lost,
        // so the error is ignored.
        transport.socket.set_option(Tcp::no_delay(true), ignored);
        if (_address.scheme == "ws") return upgrade();
        auto& tls = transport.tls.emplace(transport.socket, tlsContext());
        // Tells the server which host is wanted, so that one with several certificates can choose.
        // Both this and the check below use the host from the address, not the result of
        // `lookupName`.
        SSL_set_tlsext_host_name(tls.native_handle(), _address.host.c_str());
        tls.set_verify_callback(asio::ssl::host_name_verification(_address.host));
        tls.async_handshake(asio::ssl::stream_base::client, then(&Connection::upgrade));
    }

    void upgrade() { _stream.async_handshake(_address.authority, _address.target, then(&Connection::open)); }

    void open() {
        state = State::Open;
        _stream.binary(true);
        _stream.auto_fragment(false);
        readNext();
    }

    /// Pings are answered and a close is answered and seen only while a read is under way, so one always is.
    void readNext() { _stream.async_read(_incoming, then(&Connection::keepMessage)); }

    void writeNext() { _stream.async_write(asio::buffer(_outgoing.front()), then(&Connection::dropWritten)); }

    void dropWritten(size_t) {
        _outgoing.pop_front();
        if (!_outgoing.empty()) writeNext();
    }

    void keepMessage(size_t length) {
        const auto* bytes = static_cast<const uint8_t*>(_incoming.data().data());
        messages.push_back({_stream.got_binary(), {bytes, bytes + length}});
        // Beast appends to the buffer, so without this the next message would begin with the bytes
        // of this one.
        _incoming = {};
        readNext();
    }

    Address _address;
    Tcp::resolver _resolver{network()};
    beast::websocket::stream<Transport, false> _stream;
    beast::flat_buffer _incoming;
    // The front is being written and must stay in place until `dropWritten`; adding to the back of
    // a deque doesn't move it.
    std::deque<std::vector<uint8_t>> _outgoing;
};

WebSocket::WebSocket(std::string_view url, double connectTimeoutMs)
    : _connection(std::make_shared<Connection>(parseAddress(url))),
      _connectStartMs(Clock::nowMs()),
      _connectTimeoutMs(connectTimeoutMs) {
    _connection->start();
}

WebSocket::~WebSocket() {
    // Closing only cancels the operations; the poll then runs their handlers, which lets go of
    // their hold on the connection.
    _connection->end(State::Closed);
    poll();
}

void WebSocket::poll() {
    // A context that ran out of work counts as stopped and would run nothing more without this.
    network().restart();
    for (int step = 0; step < mostStepsInAPoll && network().poll_one() > 0; ++step) {
    }
    // Checked after the handlers ran, so a connection that opens during this very poll is kept
    // even when it is late.
    const bool isLate = _connectTimeoutMs > 0 && Clock::nowMs() - _connectStartMs >= _connectTimeoutMs;
    if (_connection->state == State::Connecting && isLate) {
        _connection->end(State::Failed, fmt::format("no open connection after {} ms", _connectTimeoutMs));
    }
}

WebSocket::State WebSocket::state() const {
    // Hides the end while messages wait: if two came before a close, this says `Open` until both
    // are taken. `send` looks at the connection's own state and may already ignore its bytes.
    return _connection->messages.empty() ? _connection->state : State::Open;
}

const std::string& WebSocket::failure() const {
    return _connection->failure;
}

void WebSocket::send(std::vector<uint8_t> bytes) {
    if (_connection->state == State::Open) _connection->send(std::move(bytes));
}

std::optional<WebSocket::Message> WebSocket::takeMessage() {
    if (_connection->messages.empty()) return std::nullopt;
    Message message = std::move(_connection->messages.front());
    _connection->messages.pop_front();
    return message;
}

}  // namespace cb
