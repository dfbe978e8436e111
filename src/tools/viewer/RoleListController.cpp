/*
 * Makes one button for each name in the role pool by copying the template in `originObj`.
 * `GameManager::onStart` calls `Init` after filling the pool; each call adds a full set of buttons
 * and removes none.
 */
#include "tools/viewer/RoleListController.h"

#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "tools/viewer/ButtonRole.h"
#include "tools/viewer/EditorResourceManager.h"

namespace cb {
namespace {

constexpr float rowGap = 8;

}  // namespace

void RoleListController::onCreate() {
    if (originObj) originObj->setActive(false);
}

void RoleListController::Init() {
    if (!originObj) return;
    // The buttons stand in a column that starts where the template stands.
    const auto* frame = originObj->getComponent<RectTransform>();
    // Rows go downwards: a template 40 high gives a step of -48, so the buttons stand at 0, -48
    // and -96 from it. Without a `RectTransform` the step is 0 and they all share one place.
    const Vec3 step(0, frame ? -(frame->size().y + rowGap) : 0, 0);
    int row = 0;
    for (const std::string& name : EditorResourceManager::instance().GetAllRoleName()) {
        SceneObject& entry = Scene::instantiate(*originObj, originObj->parent());
        entry.setLocalPosition(originObj->localPosition() + step * static_cast<float>(row++));
        // `onCreate` switches the template off, so each copy is switched on here.
        entry.setActive(true);
        entry.addComponent<ButtonRole>().Init(name);
    }
}

void RoleListController::describe(Fields& fields) {
    fields("originObj", originObj);
}

}  // namespace cb
