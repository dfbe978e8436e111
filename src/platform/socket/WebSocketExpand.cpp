/*
 * Drives one WebSocket from a per-frame poll and turns its state and messages into the four
 * callbacks. _wait steers the poll: while it is Connection the poll watches for the opening,
 * otherwise it reads messages, and Response means a request is outstanding. status records
 * separately what has been reported, and keeps a close or failure from being told twice. Callbacks
 * can re-enter the client, so state is updated before they run.
 */
#include "platform/socket/WebSocketExpand.h"

#include "engine/core/Console.h"
#include "framework/services/LogsManager.h"
#include "framework/services/TimerManager.h"

namespace cb {

std::shared_ptr<WebSocketExpand> WebSocketExpand::create(std::string url, std::string seckey, OnWSBack conCall,
                                                         OnWSBack msgCall, OnWSBack closeCall, OnWSBack errorCall) {
    auto client = std::make_shared<WebSocketExpand>();
    client->onWSOpenHandle = std::move(conCall);
    client->onWSMessageHandle = std::move(msgCall);
    client->onWSCloseHandle = std::move(closeCall);
    client->onWSErrorHandle = std::move(errorCall);
    client->_url = std::move(url);
    client->_aeskey = std::move(seckey);
    client->Connect();
    // The bus gets a plain pointer, which destory takes back.
    MessageManager::registMessage(MessageManager::EVENT_GAMEDESTORY, client.get());
    return client;
}

void WebSocketExpand::Connect(const Value&) {
    try {
        // The member is assigned only once construction succeeds, so when the constructor throws,
        // the earlier socket and _wait stay as they were.
        _cwebSocekt = std::make_unique<WebSocket>(_url, connectTimeoutMs);
    } catch (const std::invalid_argument& failure) {
        return Console::exception(failure.what());
    }
    _wait = Wait::Connection;
    // Removing the update first keeps a reconnect from registering the poll twice.
    TimerManager::instance().deleteObjUpdate(0, {this, &WebSocketExpand::poll});
    TimerManager::instance().registObjUpdate({this, &WebSocketExpand::poll}, this);
}

void WebSocketExpand::sendRequest(OptionalText msg, OptionalText uniqueReqId, uint32_t opcode, uint32_t len,
                                  uint32_t requestId, uint8_t uniqueReqIdLen) {
    _sendRequest(
        encodeMsg({_messageType, opcode, len, requestId, uniqueReqIdLen, std::move(uniqueReqId), std::move(msg)}));
}

Bytes WebSocketExpand::encodeMsg(const WSMessageFrame& frame) const {
    return frame.encode(_aeskey);
}

void WebSocketExpand::_sendRequest(Bytes frame) {
    if (!_cwebSocekt || _wait == Wait::Connection) return OnError("the WebSocket is not connected");
    if (_wait == Wait::Response) return OnError("the previous request has not been answered yet");
    // Whatever came before the request is no answer to it.
    _cwebSocekt->poll();
    letGoOfUnasked();
    _cwebSocekt->send(std::move(frame));
    _wait = Wait::Response;
}

// Clears the handlers too, so a caller that still has one to run must copy it beforehand, as
// OnClosed does.
void WebSocketExpand::destory() {
    MessageManager::removeMessage(MessageManager::EVENT_GAMEDESTORY, this);
    _cwebSocekt.reset();
    _wait = Wait::Nothing;
    onWSCloseHandle = onWSOpenHandle = onWSErrorHandle = onWSMessageHandle = nullptr;
    TimerManager::instance().deleteObjUpdate(0, {this, &WebSocketExpand::poll});
}

void WebSocketExpand::receiveMessgae(std::string_view eventName, const Value&) {
    if (eventName != MessageManager::EVENT_GAMEDESTORY) return;
    LogsManager::echo("_destoryWebSocket");
    destory();
}

void WebSocketExpand::poll() {
    // A callback may drop the last outside reference to the client; this one keeps the object
    // alive until the poll returns.
    const auto keptAlive = shared(this);
    _cwebSocekt->poll();
    if (_wait == Wait::Connection) return finishConnecting();
    readMessages();
}

void WebSocketExpand::finishConnecting() {
    const WebSocket::State state = _cwebSocekt->state();
    if (state == WebSocket::State::Connecting) return;
    // Cleared before the callbacks, because _sendRequest refuses while a connection is pending and
    // the open callback may already send.
    _wait = Wait::Nothing;
    if (state == WebSocket::State::Failed) {
        // Copied first, since OnClosed calls destory, which frees the socket.
        const std::string failure = _cwebSocekt->failure();
        OnClosed("notopen");
        return LogsManager::warn(failure);
    }
    const bool isOpen = state == WebSocket::State::Open;
    LogsManager::echo(isOpen ? "---state--Open" : "---state--Closed");
    isOpen ? OnOpen() : OnClosed("closed");
}

// Takes messages until none is left, then checks whether the connection has ended. With A and B
// queued and one request waiting, A is its answer; if A's callback sends nothing, the next round
// lets B go. If it does send, _sendRequest drains B first, so B is not mistaken for the new
// answer.
void WebSocketExpand::readMessages() {
    // A callback may send the next request, connect anew or shut the client down.
    while (_cwebSocekt && _wait != Wait::Connection) {
        if (_wait != Wait::Response) letGoOfUnasked();
        std::optional<WebSocket::Message> response = _cwebSocekt->takeMessage();
        if (!response) return finishConnection();
        // The request counts as answered before its callback runs, which lets that callback send
        // the next one.
        _wait = Wait::Nothing;
        readResponse(*response);
    }
}

void WebSocketExpand::letGoOfUnasked() {
    while (const std::optional<WebSocket::Message> message = _cwebSocekt->takeMessage()) OnMessage(message->bytes);
}

void WebSocketExpand::readResponse(const WebSocket::Message& response) {
    try {
        // A text message or an empty binary one also uses up the request, without reaching the
        // message handler. That handler runs inside this try, so a std::invalid_argument it throws
        // is reported through OnError as well.
        if (response.isBinary && !response.bytes.empty()) OnMessageReceived(response.bytes);
    } catch (const std::invalid_argument& failure) {
        OnError(failure.what());
    }
}

/// Once a connection has ended and every message has been taken, says so once, and stops listening.
void WebSocketExpand::finishConnection() {
    const WebSocket::State state = _cwebSocekt->state();
    if (state == WebSocket::State::Open) return;
    _wait = Wait::Nothing;
    // Done before reporting, because a callback may call Connect; removing the update afterwards
    // would stop the new connection's poll.
    TimerManager::instance().deleteObjUpdate(0, {this, &WebSocketExpand::poll});
    // The failure text is copied because the error callback may replace or free the socket that
    // holds it.
    state == WebSocket::State::Closed ? OnClosed("closed") : OnError(std::string(_cwebSocekt->failure()));
}

OptionalText WebSocketExpand::decodeMsg(ByteView bytes) {
    // The next request answers in kind, even when the rest of this response turns out to be damaged.
    if (!bytes.empty()) _messageType = bytes[0];
    return WSMessageFrame::decode(bytes, _aeskey).message;
}

void WebSocketExpand::OnMessage(ByteView) {
    LogsManager::echo("___onemssage");
}

void WebSocketExpand::OnMessageReceived(ByteView message) {
    // Without a handler the message is not decoded, so _messageType keeps its value too.
    if (onWSMessageHandle) onWSMessageHandle(decodeMsg(message));
}

void WebSocketExpand::OnOpen() {
    LogsManager::echo("_onsocket oepn");
    status = statusOpen;
    onWSOpenHandle("1");
}

// The handler is copied because destory clears it, and it runs last so that nothing here touches
// the client after the callback.
void WebSocketExpand::OnClosed(const std::string& message) {
    if (status == statusFinished) return;
    const OnWSBack closeCall = onWSCloseHandle;
    status = statusFinished;
    destory();
    closeCall(message);
}

// Unlike OnClosed, this leaves the socket and the handlers in place; only the status changes
// before the callback.
void WebSocketExpand::OnError(const std::string& errorMsg) {
    LogsManager::echo("---OnError", status);
    if (status == statusFinished) return;
    status = statusFinished;
    onWSErrorHandle(errorMsg);
}

}  // namespace cb
