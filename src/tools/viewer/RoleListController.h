#pragma once

#include "engine/scene/Component.h"

namespace cb {

/// The list of roles: a button for each, copied from a template button.
class RoleListController final : public Component {
public:
    Handle<SceneObject> originObj;  ///< the template button, never shown itself

    void Init();

    void onCreate() override;
    void describe(Fields& fields) override;
};

}  // namespace cb
