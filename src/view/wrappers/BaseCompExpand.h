#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace cb {

class BaseViewExpand;

/// The base for wrappers of a single component.
class BaseCompExpand : public Object {
public:
    void initComponent(Component* targetcomp, std::shared_ptr<BaseViewExpand> owner) {
        __comp = targetcomp;
        __owner = std::move(owner);
    }

    void dispose() { initComponent(nullptr, nullptr); }

    Handle<Component> __comp;
    std::shared_ptr<BaseViewExpand> __owner;
};

}  // namespace cb
