#pragma once

#include <memory>
#include <string>

#include "engine/net/WebSocket.h"
#include "framework/services/MessageManager.h"
#include "platform/socket/WSMessageFrame.h"

namespace cb {

using OnWSBack = Delegate<void(const OptionalText&)>;

/// The scripts' client for a game server: one request at a time, each answered by the server's next message. A
/// message that came while no request waited answers none, and is let go. It stays alive, and polls itself every
/// frame, until `destory` or a restart.
class WebSocketExpand : public Object, public IMessgae {
public:
    static constexpr int statusCreated = 0;
    static constexpr int statusOpen = 1;
    /// After the first close or failure; neither is reported again.
    static constexpr int statusFinished = -1;

    /// A connection that is not open this long after `Connect`, by the clock, has failed to open.
    static inline double connectTimeoutMs = 10'000;

    /// Starts connecting at once.
    static std::shared_ptr<WebSocketExpand> create(std::string url, std::string seckey, OnWSBack conCall,
                                                   OnWSBack msgCall, OnWSBack closeCall, OnWSBack errorCall);

    /// Drops the present connection and its request without a callback, and opens another.
    void Connect(const Value& obj = {});
    void setAesKey(std::string str) { _aeskey = std::move(str); }
    void setMessageType(uint8_t tp) { _messageType = tp; }
    /// Throws, and sends nothing, when the frame cannot be encoded.
    void sendRequest(OptionalText msg, OptionalText uniqueReqId, uint32_t opcode, uint32_t len, uint32_t requestId,
                     uint8_t uniqueReqIdLen);
    /// Cuts the connection and silences the callbacks for good.
    void destory();

    void OnMessage(ByteView message);
    void OnMessageReceived(ByteView message);
    void receiveMessgae(std::string_view eventName, const Value& datas) override;

    OnWSBack onWSCloseHandle;
    OnWSBack onWSOpenHandle;
    OnWSBack onWSErrorHandle;
    OnWSBack onWSMessageHandle;
    int status = statusCreated;

private:
    enum class Wait { Nothing, Connection, Response };

    void poll();
    void finishConnecting();
    /// Throws when the frame cannot be encoded.
    Bytes encodeMsg(const WSMessageFrame& frame) const;
    void _sendRequest(Bytes frame);
    /// Hands each message that came to the request that waits for it, and tells of the end once they are taken.
    void readMessages();
    void letGoOfUnasked();
    void readResponse(const WebSocket::Message& response);
    void finishConnection();
    OptionalText decodeMsg(ByteView bytes);

    void OnOpen();
    void OnClosed(const std::string& message);
    void OnError(const std::string& errorMsg);

    std::string _url;
    std::unique_ptr<WebSocket> _cwebSocekt;
    std::string _aeskey;
    uint8_t _messageType = WSMessageFrame::MESSAGE_FIX_ENC_NO_COMPRESS;
    Wait _wait = Wait::Nothing;
};

}  // namespace cb
