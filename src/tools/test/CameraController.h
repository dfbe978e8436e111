#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiEvent.h"

namespace cb {

class Camera;

/// Turns the main camera about the vertical axis by dragging, and moves it nearer or farther by pinching, within
/// limits of its start distance from the origin.
class CameraController final : public UiEventHandler {
public:
    /// The horizontal field of view that the start gives every screen, degrees.
    static constexpr float DEFAULT_FOV = 36.03607177734375f;

    float minField = -20;             ///< nearest, as a change of the start distance
    float maxField = 30;              ///< farthest
    float multRatio = 1.0f / 30;      ///< units per pixel of pinch
    float rotateSlideValue = 0.125f;  ///< degrees per pixel of drag

    Handle<Camera> mainCamera;
    Vec3 _initPos;
    Vec3 _lookAtPos;
    float _initFiled = 0;
    bool _isTouchDown = false;
    bool _isMultTouchDown = false;
    Vec3 _touchDownPos;
    float _multTouchDis = 0;

    /// Along the line from the origin; positive is away from it.
    void moveCameraField(float filedValue);

    bool handles(UiEventType type) const override;
    void handle(UiEventType type, UiEvent& event) override;
    void onStart() override;
    void onUpdate() override;
    void describe(Fields& fields) override;
};

}  // namespace cb
