#pragma once

#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Json.h"
#include "engine/core/OrderedMap.h"
#include "framework/services/NativeBridge.h"

namespace cb {

/// Stands in for the phone side for as long as it lives: it records what it is sent, and can reply.
class DesktopBridge : public NativeBridge {
public:
    static constexpr size_t maxRecorded = 1000;

    DesktopBridge();
    DesktopBridge(const DesktopBridge&) = delete;
    ~DesktopBridge() override;

    /// The envelopes that the game has sent, the latest `maxRecorded` of them, oldest first.
    std::vector<std::string> received;
    /// Told the event and the parameters of each.
    Event<const std::string&, const Json&> onReceived;
    /// What `ask` answers, by "class.method"; anything else gives "".
    OrderedMap<std::string, std::string> answers;

    /// Like the phone's, a message reaches the game at the start of the next frame.
    void send(std::string_view event, const Json& params = {});
    void sendEnvelope(std::string envelope);

    void init(std::string_view receiverObject, std::string_view receiverMethod) override;
    void onMessage(std::string_view envelope) override;
    std::string ask(std::string_view className, std::string_view method) override;

private:
    void record(std::string_view envelope);
    void deliver();

    /// Texts with room for an envelope, made with the bridge, that the record takes until it is full: a game that
    /// sends a message in a frame then allocates nothing for it.
    std::vector<std::string> _spareTexts;
    std::string _receiverObject;
    std::vector<std::string> _outgoing;
};

}  // namespace cb
