#pragma once

#include <array>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/LiveList.h"
#include "engine/scene/SceneObject.h"

namespace cb {

/// What the classes of this folder share. Nothing outside it includes this file.
struct SceneState {
    struct RunningRoutine {
        int id;
        Handle<Component> owner;  ///< null once the routine is stopped
        Routine routine;
    };

    std::string name;
    std::vector<std::unique_ptr<SceneObject>> roots;

    LiveList<Component> starting;
    std::array<LiveList<Component>, size_t(Pass::Count)> passes;

    std::list<RunningRoutine> routines;
    int lastRoutineId = 0;

    std::vector<Handle<SceneObject>> doomedObjects;
    std::vector<Handle<Component>> doomedComponents;
};

SceneState& sceneState();

}  // namespace cb
