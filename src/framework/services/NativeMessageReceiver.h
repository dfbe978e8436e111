#pragma once

#include <string_view>

#include "engine/scene/Component.h"

namespace cb {

/// Where the phone side's messages arrive. It finds this component by the name of its scene object.
class NativeMessageReceiver : public Component {
public:
    static constexpr std::string_view methodName = "ReceiveMessage";

    /// Passes the envelope's "params" on as JSON text, so a text arrives with its quotes.
    void ReceiveMessage(std::string_view message);

    void onCreate() override;

private:
    bool _hasReg = false;
};

}  // namespace cb
