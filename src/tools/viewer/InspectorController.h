#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace cb {

class Button;
class TextField;

/// The value panel: the shown role's position, scale and rotation, to read and to type, and the Save button, which
/// puts the placement line on the clipboard.
class InspectorController final : public Component {
public:
    Handle<TextField> input_posX;
    Handle<TextField> input_posY;
    Handle<TextField> input_posZ;  ///< shows and edits the scale
    Handle<TextField> input_roteX;
    Handle<TextField> input_roteY;
    Handle<TextField> input_roteZ;
    Handle<Button> button_save;
    Handle<SceneObject> text_tip;  ///< shown for a second after saving
    Vec3 position;
    Vec3 rotation;  ///< degrees
    float scale = 0;

    /// For a role just chosen: at (0, 0, 1), unturned, at scale 1.
    void Init();
    void SetPosition(Vec3 pos);
    void SetScale(float value);
    /// To whole degrees.
    void SetRotate(Vec3 value);
    void Save();
    /// "x;y;scale;rx;ry;rz;": the position and the scale in 1/10000 units, the angles in whole degrees.
    std::string RolePlacementString() const;

    void onCreate() override;
    void describe(Fields& fields) override;

private:
    Routine HideTip();
    void onPositionEdited(const std::string& text, int axis);
    void onScaleEdited(const std::string& text);
    void onRotationEdited(const std::string& text, int axis);
};

}  // namespace cb
