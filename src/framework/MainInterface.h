#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Routine.h"

namespace cb {

class SceneObject;

/// The entry component as the framework sees it, at `ResourceManager::mainCtn`. Start-up and restart reach the layers
/// that the framework does not know through it.
class MainInterface {
public:
    virtual ~MainInterface() = default;

    /// How long the script environment and its first module took to start, in whole milliseconds.
    double tsLoadingTime = 0;

    Handle<SceneObject> uiRoot;
    Handle<SceneObject> stageRoot;
    Handle<SceneObject> tempRoot;
    /// The parents of cached 2D and 3D views.
    Handle<SceneObject> uiCacheCtn;
    Handle<SceneObject> model3dCacheCtn;

    /// The routine belongs to the entry component, and so survives a restart.
    virtual int startRoutine(Routine routine) = 0;
    /// Selects the lowest quality level and destroys every directional light.
    virtual void LowQuality() = 0;

    // Steps of a start, in their order.

    /// The bundles can be read.
    virtual void initSpriteFrames() = 0;
    /// The first module has run and the roots are known; the scripts have not been given the stage yet.
    virtual void doAfterInit() = 0;
    virtual void startOrientationWatch() = 0;

    // Steps of a restart, in their order.

    /// Clears the colour and skeleton caches, and destroys the cached views and what the scripts put on the stage.
    virtual void destroyViews() = 0;
    virtual void resetCameraTools() = 0;
    virtual void clearSpriteFrames() = 0;
};

}  // namespace cb
