/*
 * Takes a component through its life and tells the scene's lists about it. `refresh` compares the
 * flag and the object's activity with the current state, and `setLive` acts only on a change, so
 * the enabling and disabling hooks alternate. Retiring is final.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneState.h"

namespace cb {

void Component::setEnabled(bool enabled) {
    _enabled = enabled;
    refresh();
}

void Component::destroy() {
    if (!_object->isPrototype()) sceneState().doomedComponents.emplace_back(this);
}

int Component::startRoutine(Routine routine) {
    SceneState& scene = sceneState();
    const int id = ++scene.lastRoutineId;
    // Listed before it runs, so that its first steps can already stop it.
    scene.routines.push_back({id, this, std::move(routine)});
    // The first steps run here, before the caller has the id.
    scene.routines.back().routine.resume();
    return id;
}

void Component::stopRoutine(int id) {
    for (SceneState::RunningRoutine& running : sceneState().routines) {
        // The entry stays in the list, so a routine may stop others while the list is being
        // walked.
        if (running.id == id) running.owner = nullptr;
    }
}

void Component::stopAllRoutines() {
    for (SceneState::RunningRoutine& running : sceneState().routines) {
        if (running.owner.get() == this) running.owner = nullptr;
    }
}

void Component::refresh() {
    if (_isRetired) return;
    if (!_isCreated && _object->activeInHierarchy()) {
        // Set before the hook, so that a `refresh` from inside `onCreate` does not call it again.
        _isCreated = true;
        onCreate();
    }
    // Read after `onCreate`, which may have changed the flag or the object's activity.
    setLive(_isCreated && _enabled && _object->activeInHierarchy());
}

void Component::setLive(bool live) {
    if (live == _isLive) return;
    _isLive = live;
    SceneState& scene = sceneState();
    const auto enrol = [&](LiveList<Component>& list, LiveSlot& slot) {
        live ? list.add(*this, slot) : list.remove(slot);
    };
    if (_awaitsStart) enrol(scene.starting, _startSlot);
    for (size_t pass = 0; pass < _takesPass.size(); ++pass) {
        if (_takesPass[pass]) enrol(scene.passes[pass], _passSlots[pass]);
    }
    live ? onEnable() : onDisable();
}

void Component::retire() {
    if (_isRetired) return;
    // Set first, so that nothing `onDisable` does can bring the component back to life.
    _isRetired = true;
    setLive(false);
    if (_isCreated) onDestroy();
}

}  // namespace cb
