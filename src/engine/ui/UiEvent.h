#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace cb {

class Camera;

/// Scripts pass these by number.
enum class UiEventType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Drag,
    Drop,
    Scroll,
    UpdateSelected,
    Select,
    Deselect,
    Move,
    InitializePotentialDrag,
    BeginDrag,
    EndDrag,
    Submit,
    Cancel,
};

enum class PointerButton { Left, Right, Middle };

/// The state of one finger or mouse button, as handlers see it. Positions are screen pixels. Owned by shared pointers.
struct UiEvent : Object {
    int pointerId = 0;  ///< a finger's id; the left button is finger 0, and the others are -1
    PointerButton button = PointerButton::Left;
    Vec2 position;
    Vec2 delta;  ///< since the last frame; for `Move`, the direction
    Vec2 pressPosition;
    Vec2 scrollDelta;
    Handle<SceneObject> hit;      ///< the topmost object under the pointer
    Handle<SceneObject> pressed;  ///< the object that took the press
    Handle<SceneObject> dragged;  ///< the object that takes the drag
    Handle<const Camera> camera;  ///< through which what was pressed is seen; null for an overlay
    bool dragging = false;
};

/// A component that takes UI events. A pointer's event goes to the object that was hit or, when no live component of
/// that handles its type, to the nearest ancestor with one that does.
class UiEventHandler : public Component {
public:
    virtual bool handles(UiEventType type) const = 0;
    virtual void handle(UiEventType type, UiEvent& event) = 0;
};

}  // namespace cb
