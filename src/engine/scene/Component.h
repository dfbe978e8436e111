#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/LiveList.h"
#include "engine/core/Object.h"
#include "engine/scene/Routine.h"

namespace cb {

class Fields;
class SceneObject;

/// The passes of a frame, in their order. Routines resume between `Update` and `Animate`.
enum class Pass { Update, Animate, LateUpdate, Gui, Count };

/// Behaviour or data on a scene object, which owns it. Made by `SceneObject::addComponent` or from a template, so it
/// has a default constructor that touches nothing else; set-up belongs in `onCreate`.
class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *_object; }

    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    /// Enabled, on an object that is active in the scene: between `onEnable` and `onDisable`.
    bool isLive() const { return _isLive; }

    /// Takes effect at the end of the frame.
    void destroy();

    /// The routine ends early when this component is destroyed. Returns its id.
    int startRoutine(Routine routine);
    void stopRoutine(int id);
    void stopAllRoutines();

    /// Names the members that a template sets and a copy takes over: `fields("speed", speed)`.
    virtual void describe(Fields&) {}

    // Hooks. Overrides stay public, because overriding a pass's hook is what enrols a class in that pass.

    /// Once, when the object is first active in the scene. The rest of a template's copy is complete by then.
    virtual void onCreate() {}
    virtual void onEnable() {}
    /// Once, before the first update pass in which the component is live.
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onAnimate() {}
    virtual void onLateUpdate() {}
    virtual void onGui() {}
    virtual void onParentChanged() {}
    /// Only for a watcher of the object's place in the plane (`SceneObject::addPlaneWatcher`).
    virtual void onPlaneChanged() {}
    virtual void onLayerChanged() {}
    virtual void onDisable() {}
    /// Only after `onCreate`. Everything destroyed along with this component can still be reached.
    virtual void onDestroy() {}

    template <class T>
    static std::unique_ptr<Component> make();

private:
    friend class Scene;
    friend class SceneObject;

    template <class Hook>
    static constexpr bool isOverride = !std::is_same_v<Hook, void (Component::*)()>;

    /// Calls the hooks that bring this component in line with its flag and its object's.
    void refresh();
    void setLive(bool live);
    void retire();

    SceneObject* _object = nullptr;
    std::unique_ptr<Component> (*_makeAnother)() = nullptr;
    std::array<bool, size_t(Pass::Count)> _takesPass{};
    std::array<LiveSlot, size_t(Pass::Count)> _passSlots;
    LiveSlot _startSlot;
    bool _awaitsStart = false;
    bool _enabled = true;
    bool _isCreated = false;
    bool _isLive = false;
    bool _isRetired = false;
};

template <class T>
std::unique_ptr<Component> Component::make() {
    std::unique_ptr<Component> component(new T());
    component->_makeAnother = &make<T>;
    component->_awaitsStart = isOverride<decltype(&T::onStart)>;
    component->_takesPass = {isOverride<decltype(&T::onUpdate)>, isOverride<decltype(&T::onAnimate)>,
                             isOverride<decltype(&T::onLateUpdate)>, isOverride<decltype(&T::onGui)>};
    return component;
}

}  // namespace cb
