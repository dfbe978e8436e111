#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace cb {

/// The role shown in the viewer, as the mouse and the value panel move, turn and scale it.
class RoleController final : public Component {
public:
    std::string roleName;
    /// What mouse turning turns: the role's part named "rotate", or else the role itself.
    Handle<SceneObject> rotateTrans;

    /// Each of these reports the new value to the panel.
    void Move(Vec3 pos);
    /// About the local y axis, by `y` degrees.
    void Rotate(float y);
    void Scale(float value);

    void SetPos(Vec3 pos);
    /// Turns the role itself, never its turning part.
    void SetRotate(Vec3 rotate);
    void SetScale(float scale);

private:
    SceneObject& turningPart();

    bool _hasLookedForTurningPart = false;
};

}  // namespace cb
