#pragma once

#include <string>
#include <string_view>

namespace cb {

/// The phone side of the application; on Android, the class "utils.NativeBridgeExpand". Both ways, a message is the
/// JSON text {"event": name, "params": any value or null}.
class NativeBridge {
public:
    /// While there is none, messages to the phone side are dropped.
    static inline NativeBridge* current = nullptr;

    virtual ~NativeBridge() = default;

    /// Names the scene object, and the method of its receiver, that the phone side's messages are to be delivered to.
    virtual void init(std::string_view receiverObject, std::string_view receiverMethod) = 0;
    virtual void onMessage(std::string_view envelope) = 0;
    /// Calls a static method of another class of the phone side, and gives the text that it returns.
    virtual std::string ask(std::string_view className, std::string_view method) = 0;
};

}  // namespace cb
