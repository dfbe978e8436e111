#pragma once

#include <vector>

#include "engine/ui/UiEvent.h"

namespace cb {

/// Turns fingers, the mouse and keys into UI events.
class EventSystem {
public:
    /// Pixels that a pressed pointer must move before it drags.
    static inline float dragThreshold = 10;

    /// Once a frame, after input was read.
    static void update();
    /// Forgets every pointer and the selection, without sending anything.
    static void reset();

    /// The objects whose graphics are under a screen point, topmost first.
    static std::vector<Handle<SceneObject>> raycastAll(Vec2 screenPoint);
    /// The topmost of them, or null.
    static SceneObject* raycast(Vec2 screenPoint);

    /// Gives the event to this very object's live handlers of its type. False when it has none.
    static bool execute(SceneObject* object, UiEventType type, UiEvent& event);
    /// The object itself or its nearest ancestor that handles the type, or null.
    static SceneObject* findHandler(SceneObject* object, UiEventType type);

    /// The object that takes the keys.
    static SceneObject* selected();
    static void select(SceneObject* object);
};

}  // namespace cb
