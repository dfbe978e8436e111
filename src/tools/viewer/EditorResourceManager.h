#pragma once

#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/OrderedMap.h"
#include "engine/scene/SceneObject.h"

namespace cb {

/// Where the role viewer finds its role templates.
class EditorResourceManager {
public:
    static EditorResourceManager& instance();

    /// From role name to its template. The viewer's scene fills it with the children of its role shelf.
    OrderedMap<std::string, Handle<SceneObject>> role_pool;

    /// In the pool's order.
    std::vector<std::string> GetAllRoleName() const;
    /// A copy of the role's template on the UI layer, with its `RoleController`; null for an unknown name.
    SceneObject* LoadRole(const std::string& name);
    /// The templates are at hand already.
    void LoadAssetBundle(const Delegate<void()>& callback) { callback(); }
};

}  // namespace cb
