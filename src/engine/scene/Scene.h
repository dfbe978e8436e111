#pragma once

#include <string>
#include <string_view>

#include "engine/core/Delegate.h"
#include "engine/scene/SceneObject.h"

namespace cb {

/// The one live scene: its root objects, and the passes that a frame makes over their components.
class Scene {
public:
    static const std::string& name();

    /// Replaces the scene at once by copies of the children of `contents`, then sends `loaded`. Every root is there
    /// before the first hook runs. Not to be called from inside a pass.
    static void load(std::string_view name, const SceneObject& contents);
    /// Destroys every object at once. Not to be called from inside a pass.
    static void clear();
    /// Told the name of each scene that has been loaded.
    static inline Event<const std::string&> loaded;

    /// An empty object, last among its siblings.
    static SceneObject& create(std::string_view name, SceneObject* parent = nullptr);
    /// A deep copy of a template's or a live object, with the same name and local placement. References between the
    /// parts of `original` become references between their copies.
    static SceneObject& instantiate(const SceneObject& original, SceneObject* parent = nullptr);

    static int rootCount();
    /// Null outside the list.
    static SceneObject* rootAt(int index);
    /// The first root of that name, active or not.
    static SceneObject* findRoot(std::string_view name);
    /// The first active object of that name at any depth, or at the end of that path ("uiRoot/cacheCtn").
    static SceneObject* find(std::string_view nameOrPath);

    /// Calls one pass's hook of every live component, in the order in which they were enabled. `Pass::Update` begins
    /// with the pending `onStart` calls and ends by resuming the routines. An exception becomes a console line.
    static void run(Pass pass);
    /// Carries out the frame's `destroy` calls.
    static void endFrame();

private:
    class Copier;

    static void resumeRoutines();
    static void destroyNow(SceneObject& object);
    static void destroyNow(Component& component);
};

}  // namespace cb
