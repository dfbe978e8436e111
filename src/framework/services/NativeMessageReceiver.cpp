/*
 * Registers its object's name and `methodName` with the native bridge once, then turns each JSON
 * envelope that arrives there into a native message named by its "event"; an envelope without one
 * is dropped.
 */
#include "framework/services/NativeMessageReceiver.h"

#include "engine/scene/SceneObject.h"
#include "framework/services/MessageManager.h"
#include "framework/services/NativeBridge.h"
#include "framework/utils/TableUtils.h"

namespace cb {

void NativeMessageReceiver::onCreate() {
    if (std::exchange(_hasReg, true)) return;
    if (NativeBridge::current) NativeBridge::current->init(object().name(), methodName);
}

void NativeMessageReceiver::ReceiveMessage(std::string_view message) {
    const Json envelope = TableUtils::jsonStrToObj(message);
    const Json event = envelope.find("event");
    if (!event.isNull()) MessageManager::receiveNative(event.asString(), envelope.find("params").dump());
}

}  // namespace cb
