/*
 * Turns mouse input into relative changes for `GameManager`. Each drag event sends the distance
 * from the previous one and then records its own point; the begin event only records, so a new
 * drag does not jump from where the last one ended.
 */
#include "tools/viewer/RawController.h"

#include "engine/input/Input.h"
#include "tools/viewer/GameManager.h"

namespace cb {
namespace {

// The sign is negative, so 10 pixels to the right turn the role by -3 degrees.
constexpr float degreesPerPixel = -0.3f;
// 100 pixels move the role by 0.3 units.
constexpr float unitsPerPixel = 0.003f;

}  // namespace

bool RawController::handles(UiEventType type) const {
    return type == UiEventType::BeginDrag || type == UiEventType::Drag;
}

void RawController::handle(UiEventType type, UiEvent& event) {
    const Vec3 mouse(event.position, 0);
    GameManager* viewer = GameManager::Instance.get();
    if (event.button == PointerButton::Right) {
        if (type == UiEventType::Drag && viewer) viewer->RotateRole((mouse.x - rotateMousePosX) * degreesPerPixel);
        rotateMousePosX = mouse.x;
    } else if (event.button == PointerButton::Left) {
        if (type == UiEventType::Drag && viewer) viewer->MoveRole((mouse - moveMousePos) * unitsPerPixel);
        moveMousePos = mouse;
    }
}

void RawController::onUpdate() {
    // The "Mouse ScrollWheel" axis.
    const float wheel = Input::scrollWheel();
    // The wheel value is added to the scale, not multiplied: 0.1 takes a scale of 1 to 1.1.
    if (wheel != 0 && GameManager::Instance) GameManager::Instance->ScaleRole(wheel);
}

}  // namespace cb
