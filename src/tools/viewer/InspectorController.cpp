/*
 * Keeps the panel's own copy of the placement in step with the shown role, in both directions.
 * Typed values go from a field's end-edit handler into `position`, `rotation` or `scale`, and
 * through `GameManager` to the role. Mouse changes come from `RoleController` into `SetPosition`,
 * `SetScale` and `SetRotate`, which store and show them without sending them back, so no loop
 * arises. `Save` formats the stored copy and does not ask the role.
 */
#include "tools/viewer/InspectorController.h"

#include <fmt/format.h>

#include "engine/core/Numbers.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/TextField.h"
#include "tools/viewer/GameManager.h"
#include "tools/viewer/RoleController.h"

namespace cb {
namespace {

constexpr float placementUnits = 10000;
constexpr float tipSeconds = 1;
constexpr Vec3 startPosition{0, 0, 1};

/// A text that is no number reads as 0.
float numberIn(const std::string& text) {
    return static_cast<float>(parseDouble(text).value_or(0));
}

/// To the 1/10000 that Save keeps, so that a long fraction does not overflow the field.
void show(const Handle<TextField>& field, float value) {
    // For example, 0.123456 becomes 1234.56, is rounded to 1235 and shows as 0.1235. Only the text
    // is rounded; the stored value keeps its full precision.
    if (field) field->setText(formatNumber(roundHalfEven(double(value) * placementUnits) / placementUnits));
}

int32_t placementValue(float value) {
    return roundToInt(value * placementUnits);
}

GameManager* viewer() {
    return GameManager::Instance.get();
}

}  // namespace

// Binds each field to the value it edits. The lambdas add the axis index, which the text event
// does not carry; `input_posZ` goes to the scale handler, so no field edits the depth.
void InspectorController::onCreate() {
    const auto bind = [](const Handle<TextField>& field, Delegate<void(const std::string&)> handler) {
        if (field) field->onEndEdit.add(handler);
    };
    bind(input_posX, [this](const std::string& text) { onPositionEdited(text, 0); });
    bind(input_posY, [this](const std::string& text) { onPositionEdited(text, 1); });
    bind(input_posZ, {this, &InspectorController::onScaleEdited});
    bind(input_roteX, [this](const std::string& text) { onRotationEdited(text, 0); });
    bind(input_roteY, [this](const std::string& text) { onRotationEdited(text, 1); });
    bind(input_roteZ, [this](const std::string& text) { onRotationEdited(text, 2); });
    if (button_save) button_save->onClick.add({this, &InspectorController::Save});
    if (text_tip) text_tip->setActive(false);
}

// Resets the stored values, the fields and the role together. `GameManager::CreateRole` calls it
// once the new role is in place; with no role there, only the panel would change.
void InspectorController::Init() {
    // The field that shows the scale and the value that Save writes agree with the role from the start.
    position = startPosition;
    rotation = {};
    scale = 1;
    for (const Handle<TextField>* field : {&input_posX, &input_posY, &input_roteX, &input_roteY, &input_roteZ}) {
        show(*field, 0);
    }
    show(input_posZ, scale);
    if (GameManager* manager = viewer()) {
        manager->SetRolePosition(position);
        manager->SetRoleRotate(rotation);
        manager->SetRoleScale(scale);
    }
}

// Stores z as well, although no field shows it, because a later edit of x or y sends the whole
// vector to the role.
void InspectorController::SetPosition(Vec3 pos) {
    position = pos;
    show(input_posX, pos.x);
    show(input_posY, pos.y);
}

void InspectorController::SetScale(float value) {
    scale = value;
    show(input_posZ, value);
}

// Halves go to the even number: 12.5 becomes 12 and 13.5 becomes 14. The role itself keeps its
// exact angle after a mouse turn; only the panel's copy is rounded.
void InspectorController::SetRotate(Vec3 value) {
    rotation = {static_cast<float>(roundHalfEven(value.x)), static_cast<float>(roundHalfEven(value.y)),
                static_cast<float>(roundHalfEven(value.z))};
    show(input_roteX, rotation.x);
    show(input_roteY, rotation.y);
    show(input_roteZ, rotation.z);
}

// Position (0.5, -1, 1), scale 1 and rotation (0, 90, 0) give "5000;-10000;10000;0;90;0;". The
// third number is the scale; the position's z is not written. Typed angles can have fractions, so
// the angles are rounded here too.
std::string InspectorController::RolePlacementString() const {
    return fmt::format("{0};{1};{2};{3};{4};{5};", placementValue(position.x), placementValue(position.y),
                       placementValue(scale), roundToInt(rotation.x), roundToInt(rotation.y), roundToInt(rotation.z));
}

void InspectorController::Save() {
    Clipboard::setText(RolePlacementString());
    if (text_tip) text_tip->setActive(true);
    // A second save within the second would otherwise have its tip hidden early by the routine of
    // the first.
    stopAllRoutines();
    startRoutine(HideTip());
}

Routine InspectorController::HideTip() {
    co_await WaitSeconds{tipSeconds};
    if (text_tip) text_tip->setActive(false);
}

// Changes one axis and sends the whole position, so the other two must be up to date;
// `SetPosition` sees to that after each mouse move.
void InspectorController::onPositionEdited(const std::string& text, int axis) {
    position[axis] = numberIn(text);
    if (GameManager* manager = viewer()) manager->SetRolePosition(position);
}

void InspectorController::onScaleEdited(const std::string& text) {
    scale = numberIn(text);
    if (GameManager* manager = viewer()) manager->SetRoleScale(scale);
}

void InspectorController::onRotationEdited(const std::string& text, int axis) {
    rotation[axis] = numberIn(text);
    if (GameManager* manager = viewer()) manager->SetRoleRotate(rotation);
}

void InspectorController::describe(Fields& fields) {
    fields("input_posX", input_posX);
    fields("input_posY", input_posY);
    fields("input_posZ", input_posZ);
    fields("input_roteX", input_roteX);
    fields("input_roteY", input_roteY);
    fields("input_roteZ", input_roteZ);
    fields("button_save", button_save);
    fields("text_tip", text_tip);
}

}  // namespace cb
