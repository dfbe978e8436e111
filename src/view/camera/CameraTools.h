#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Plane.h"

namespace cb {

class Camera;
class Canvas;
class RectTransform;
class SceneObject;

/// The main camera and the UI camera: conversions between world, screen (pixels) and UI points, stored placements,
/// and a touch orbit for showcases.
class CameraTools {
public:
    /// What the orbit reports, with its value.
    static constexpr int eventTurned = 1;    ///< degrees of this step
    static constexpr int eventZoomed = 2;    ///< offset from the start distance
    static constexpr int eventReleased = 3;  ///< 0

    static Camera* getMainCamera();
    /// The camera of the root object "UICamera". It is searched once, so a miss stays a miss.
    static Camera* getUICamera();

    static Vec3 WorldToScreenPos(float x, float y, float z);
    /// The local point of a UI rectangle that covers the world point.
    static Vec3 WorldToUIPos(RectTransform* trans, float x, float y, float z);
    static Vec2 ScreenPointToUIPos(RectTransform* rectTransform, Vec2 scpos);
    /// The screen point of a world point for `cam`, else the UI camera, else the main one. `canvas` plays no part.
    static Vec2 UIToScenePoint(Canvas* canvas, float x, float y, float z, Camera* cam = nullptr);
    /// Where the ray through a screen point meets the plane; zero when it does not. A null `cam` is the main camera.
    static Vec3 ScreenPointToWorldPos(float x, float y, Camera* cam, const Plane& pla);

    /// Only the first placement of a camera is kept.
    static void cacheCameraInitParams(Camera* camera);
    static void resetCamera(Camera* camera = nullptr);
    /// Stacks the UI camera over the main one, which then leaves the UI to it.
    static void adjustCameraOverlay();
    static void SetToLowQuality();
    static void MoveToBattleCamera() {}

    static void init();
    /// A drag on `obj` turns the main camera and a pinch moves it. `onChangeCall` hears the last event of each frame.
    static void setTouchCtn(SceneObject* obj, Delegate<void(int, float)> onChangeCall);
    /// Pixels between the first two touches; 0 with fewer.
    static float getTouchLength();
    static void moveCameraField(float filedValue);
    static void invokeCallBack(int type, float ang);
    static void onGUI();

    /// The restart has dropped the orbit's two registrations, so the next `setTouchCtn` must make them again.
    static void onGameDestory() { _hasInit = _hasRegistUpdate = false; }
    /// The application has shut down: the cameras that it found and placed went with its scene. A restart keeps them.
    static void onApplicationEnd();

    /// Limits of the zoom, as offsets from the start distance in world units.
    static inline float minField = -20;
    static inline float maxField = 30;
    static inline float multRatio = 1.0f / 30;      ///< world units for a pixel of pinch
    static inline float rotateSlideValue = 0.125f;  ///< degrees for a pixel of drag

private:
    static void onTouchDown();
    static void onTouchMove();
    static void onTouchUp();
    static void updateFrame();

    static inline bool _hasInit = false;
    static inline bool _hasRegistUpdate = false;
};

}  // namespace cb
