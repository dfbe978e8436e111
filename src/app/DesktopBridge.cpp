/*
 * Carries envelopes both ways between the game and whoever drives it. Those from the game come in
 * through `onMessage`, which records them and then announces them, parsed, to `onReceived`. Those
 * for the game wait in `_outgoing` until `deliver`, hooked to the start of a frame, hands them to
 * the receiver component on the object named through `init`.
 */
#include "app/DesktopBridge.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "framework/services/NativeMessageReceiver.h"

namespace cb {

namespace {

/// Room for the envelopes that a battle sends, its reports and the device's commands.
constexpr size_t envelopeRoom = 128;

}  // namespace

DesktopBridge::DesktopBridge() {
    received.reserve(maxRecorded);
    _spareTexts.resize(maxRecorded);
    for (std::string& text : _spareTexts) text.reserve(envelopeRoom);
    current = this;
    Engine::frameBegan.add({this, &DesktopBridge::deliver});
}

DesktopBridge::~DesktopBridge() {
    Engine::frameBegan.remove({this, &DesktopBridge::deliver});
    // A bridge made later may have taken over as the current one, and it must stay so.
    if (current == this) current = nullptr;
}

void DesktopBridge::init(std::string_view receiverObject, std::string_view receiverMethod) {
    if (receiverMethod == NativeMessageReceiver::methodName) _receiverObject = receiverObject;
}

void DesktopBridge::onMessage(std::string_view envelope) {
    record(envelope);
    // Parsing is left out when nobody listens; the record needs only the text.
    if (onReceived.empty()) return;
    const Json message = Json::tryParse(envelope);
    onReceived(message.find("event").asString(), message.find("params"));
}

void DesktopBridge::record(std::string_view envelope) {
    if (received.size() < maxRecorded) {
        // The spares last for 1000 envelopes in all, even if `received` is emptied in between.
        // After that each new entry allocates its own text.
        if (_spareTexts.empty()) {
            received.emplace_back(envelope);
        } else {
            received.push_back(std::move(_spareTexts.back()));
            _spareTexts.pop_back();
            received.back().assign(envelope);
        }
        return;
    }
    // The oldest gives its place and its storage to the new one, so that a full record allocates nothing.
    std::rotate(received.begin(), received.begin() + 1, received.end());
    received.back().assign(envelope);
}

void DesktopBridge::send(std::string_view event, const Json& params) {
    sendEnvelope(Json::object({{"event", event}, {"params", params}}).dump());
}

void DesktopBridge::sendEnvelope(std::string envelope) {
    _outgoing.push_back(std::move(envelope));
}

std::string DesktopBridge::ask(std::string_view className, std::string_view method) {
    return answers.valueOr(std::string(className).append(".").append(method));
}

void DesktopBridge::deliver() {
    // The list is taken out first, so a message sent while these are delivered waits for the next
    // frame and does not disturb the loop.
    for (const std::string& envelope : std::exchange(_outgoing, {})) {
        // Looked up again for each envelope, since handling one may change the scene. Without the
        // object or its receiver the envelope is dropped.
        const SceneObject* object = Scene::find(_receiverObject);
        auto* receiver = object ? object->getComponent<NativeMessageReceiver>() : nullptr;
        if (receiver) receiver->ReceiveMessage(envelope);
    }
}

}  // namespace cb
