/*
 * Orbits the main camera with a one-finger drag and changes its distance from the origin with two
 * fingers. Pointer events set the touch state and turn the camera, while the pinch is measured
 * once a frame in `onUpdate`, which reads the touches directly. `_isMultTouchDown` joins the two:
 * while it is set, drags do not turn the camera. `onStart` has to run first, as it finds the
 * camera and records the distance that the zoom limits refer to.
 */
#include "tools/test/CameraController.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

namespace cb {
namespace {

/// Half the horizontal field of view's tangent, which the start keeps for every aspect.
constexpr float halfWidthTangent = 0.32526773f;
constexpr float shortestDirection = 0.00001f;
constexpr float leastTurn = 0.1f;

}  // namespace

void CameraController::onStart() {
    mainCamera = Camera::main();
    if (!mainCamera) return;
    Camera& camera = *mainCamera;
    // Dividing by the aspect keeps the width of the view and lets its height vary. At aspect 1 the
    // angle is about 36 degrees, at aspect 0.5 about 66.
    camera.fieldOfView = 2 * std::atan(halfWidthTangent / camera.aspect()) * radiansToDegrees;
    _initPos = camera.object().position();
    _initFiled = glm::length(_initPos);
}

bool CameraController::handles(UiEventType type) const {
    return type == UiEventType::PointerDown || type == UiEventType::Drag || type == UiEventType::PointerUp;
}

void CameraController::handle(UiEventType type, UiEvent& event) {
    const Vec3 pointer(event.position, 0);
    if (type == UiEventType::PointerDown) {
        _isTouchDown = true;
        _touchDownPos = pointer;
    } else if (type == UiEventType::PointerUp) {
        _isTouchDown = false;
        _isMultTouchDown = false;
    } else if (_isTouchDown && !_isMultTouchDown && mainCamera) {
        // Measured from the last point that caused a turn, not from the last event. At 0.125
        // degrees per pixel, one pixel is already enough to pass `leastTurn`.
        const float angle = (pointer.x - _touchDownPos.x) * rotateSlideValue;
        // Slow drags add up until they turn the camera by more than a tenth of a degree.
        if (std::abs(angle) <= leastTurn) return;
        mainCamera->object().rotateAround(_lookAtPos, {0, 1, 0}, angle);
        _touchDownPos = pointer;
    }
}

void CameraController::onUpdate() {
    if (!_isTouchDown) return;
    if (Input::touchCount() < 2) {
        _isMultTouchDown = false;
        return;
    }
    const float distance = glm::length(Input::touches()[0].position - Input::touches()[1].position);
    if (_isMultTouchDown) {
        // Fingers spreading by 30 pixels give -1 at the default ratio, one unit nearer. The first
        // frame with two fingers only records their distance, since there is nothing yet to
        // compare it with.
        moveCameraField(-(distance - _multTouchDis) * multRatio);
    } else {
        _isMultTouchDown = true;
    }
    _multTouchDis = distance;
}

void CameraController::moveCameraField(float filedValue) {
    if (!mainCamera) return;
    SceneObject& camera = mainCamera->object();
    const Vec3 position = camera.position();
    const float length = glm::length(position);
    // This close to the origin the division would have a divisor near zero, so a zero direction is
    // used instead.
    const Vec3 direction = length <= shortestDirection ? Vec3() : position / length;
    camera.setPosition(position + direction * filedValue);
    // The limits apply to the distance relative to the start. With a start distance of 50 and the
    // default limits, the camera stays between 30 and 80.
    const float offset = glm::length(camera.position()) - _initFiled;
    if (offset < minField) camera.setPosition(direction * (_initFiled + minField));
    if (offset > maxField) camera.setPosition(direction * (_initFiled + maxField));
}

void CameraController::describe(Fields& fields) {
    fields("minField", minField);
    fields("maxField", maxField);
    fields("multRatio", multRatio);
    fields("rotateSlideValue", rotateSlideValue);
}

}  // namespace cb
