#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace cb {

class Button;

/// One entry of the role list; a click shows its role.
class ButtonRole final : public Component {
public:
    std::string roleName;  ///< not used: the object bears the role's name
    Handle<Button> button;

    void Init(const std::string& name);
    void OnClick();
};

}  // namespace cb
