#pragma once

#include "engine/core/Delegate.h"
#include "engine/ui/UiEvent.h"

namespace cb {

using ComponentEventDelege = Delegate<void(UiEvent&)>;

/// Pointer callbacks on any UI object, at most one for each type of event.
class ComponentExtension {
public:
    /// An earlier callback of the type stays; to replace one, remove it first. An object without a graphic gets an
    /// invisible one, so that the pointer can hit it.
    static void AddCompListener(SceneObject& obj, UiEventType eventTriggerType, ComponentEventDelege callback);
    static void RemoveCompListener(SceneObject& obj, UiEventType eventTriggerType);
    static void RemoveAllCompListener(SceneObject& obj);

    static void addTouchDown(SceneObject& obj, const ComponentEventDelege& callback) {
        AddCompListener(obj, UiEventType::PointerDown, callback);
    }
    static void addTouchMove(SceneObject& obj, const ComponentEventDelege& callback) {
        AddCompListener(obj, UiEventType::Drag, callback);
    }
    static void addTouchUp(SceneObject& obj, const ComponentEventDelege& callback) {
        AddCompListener(obj, UiEventType::PointerUp, callback);
    }
    static void addTouchClick(SceneObject& obj, const ComponentEventDelege& callback) {
        AddCompListener(obj, UiEventType::PointerClick, callback);
    }
};

}  // namespace cb
