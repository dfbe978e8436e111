/*
 * Draws a unit's health and energy as two images scaled along x, and keeps them under the unit's
 * view on the UI layer. `setData` builds the view on first use, binds the owner and fills both
 * images; after that the change methods only rescale, while `followTarget` converts the owner's
 * world position into the parent's space. A bar without an owner neither moves nor reacts to hp.
 */
#include "battle/presentation/RoleHealthBar.h"

#include <cmath>

#include "battle/core/BattleLogsManager.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/units/layers/InstanceLife.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "framework/resources/ResourceConst.h"
#include "framework/resources/ResourceManager.h"
#include "view/camera/CameraTools.h"
#include "view/wrappers/ImageExpand.h"
#include "view/wrappers/ViewTools.h"

namespace cb {

namespace {

/// In UI units.
constexpr float offsetY = -10;

// 30 of 120 gives an x scale of 0.25. The ratio is not clamped, so a current value above the
// maximum stretches the image past full width.
void setFill(const std::shared_ptr<BaseViewExpand>& image, float current, float maximum) {
    if (image && maximum > 0) image->setScale(current / maximum, 1, 1);
}

}  // namespace

void RoleHealthBar::setData(InstanceLife& unit, BaseViewExpand* container) {
    if (!__cobject) createView();
    owner = &unit;
    setName("healthBar" + unit.dataId);
    // A reused bar still has the scales of its last owner.
    resetHealthBarView();
    if (container) container->addChild(this);
    lastHp = unit.maxHp();
}

void RoleHealthBar::createView() {
    SceneObject* object =
        ResourceManager::Instance().createObjectByPath(ResourceConst::HPBAR1, ResourceConst::bundle_ui_battle);
    // With no prefab the bar gets an empty object and both images stay null, which `setFill` and
    // `setBarVisilbe` tolerate.
    bindCObject(object ? object : &Scene::create("HealthBarUI"));
    if (!object) return;
    img_hp = getChildByName("img_hp", "img");
    img_mp = getChildByName("img_mp", "img");
}

void RoleHealthBar::followTarget() {
    if (!_visibleState || !owner || !owner->myView()) return;
    const SceneObject* holder = __cobject ? __cobject->parent() : nullptr;
    if (!holder) return BattleLogsManager::battleWarn("owner对象没有parent,owner:", owner->viewName);

    const Vec3 world = owner->myView()->worldPosition();
    const Vec3 local = CameraTools::WorldToUIPos(holder->getComponent<RectTransform>(), world.x, world.y, world.z);
    // The offset is added after the conversion, so it does not change with the distance to the
    // camera.
    set3dPos(local.x, local.y + offsetY, 0);
}

void RoleHealthBar::onHpChange() {
    if (owner) setFill(img_hp, owner->hp(), owner->maxHp());
}

void RoleHealthBar::onEnergyChange(float current, float maximum) {
    setFill(img_mp, current, maximum);
}

void RoleHealthBar::tweenChangeHp(float shown) {
    // Rounding up keeps a sliver visible until the shown value reaches 0: 0.3 of 100 is drawn as 1
    // of 100.
    if (owner) setFill(img_hp, std::ceil(shown), owner->maxHp());
}

void RoleHealthBar::resetHealthBarView() {
    setFill(img_hp, 1, 1);
    setFill(img_mp, 1, 1);
}

void RoleHealthBar::setBarVisilbe(bool value) {
    if (value == _visibleState) return;
    _visibleState = value;
    // Runs after the state is set, because `followTarget` skips a hidden bar, and before the image
    // appears, so that it does not show at an outdated place.
    followTarget();
    if (img_hp) img_hp->setVisible(value);
}

std::shared_ptr<ImageExpand> RoleHealthBar::createImage(const std::string& path, int width, int height) {
    std::shared_ptr<ImageExpand> image = ViewTools::createImage(path, ResourceConst::bundle_ui_battle);
    if (!image) return nullptr;
    // Integer division: a width of 61 puts the left end at -30.
    const int halfWidth = width / 2;
    image->setSize(static_cast<float>(width), static_cast<float>(height));
    image->setAnchor(0, 0.5f);
    image->set2dPos(static_cast<float>(-halfWidth), 0);
    return image;
}

void RoleHealthBar::onSetToCache() {
    owner = nullptr;
    setToCacheCtn();
}

}  // namespace cb
