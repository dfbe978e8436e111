/*
 * Keeps a holder for buff icons at a fixed offset from its unit: `setData` binds the unit and
 * works out the offset, which each later `followTarget` adds to the position of the unit's view.
 */
#include "battle/presentation/RoleBuffBar.h"

#include "battle/core/PoolCode.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/units/layers/InstanceLife.h"
#include "engine/scene/Scene.h"

namespace cb {

void RoleBuffBar::setData(InstanceLife& unit, BaseViewExpand* container) {
    constexpr float gap = 50;
    if (!__cobject) bindCObject(&Scene::create("buffBar"));
    owner = &unit;
    // A second size entry of 120 gives -120 - 50 = -170, so the gap stays 50 whatever the size.
    _offsetY = -static_cast<float>(unit.cfgData.find("size")[1].asInt()) - gap;
    setName("buffBar" + unit.dataId);
    if (container) container->addChild(this);
    setVisible(false);
}

void RoleBuffBar::followTarget() {
    if (owner && owner->myView()) set2dPos(owner->myView()->x(), owner->myView()->y() + _offsetY);
}

void RoleBuffBar::removeAll() {
    for (std::vector<int>* icons : {&buffIconListUp, &buffIconListDown}) {
        for (int i = 0; i < std::ssize(*icons); ++i) {
            const std::shared_ptr<BaseViewExpand> icon = getChildAt(i);
            if (icon) PoolTools::cacheItem(PoolKey(PoolCode::POOL_BUFFICON) + (*icons)[i], icon);
        }
        icons->clear();
    }
}

void RoleBuffBar::dispose() {
    // Without an owner, a later `followTarget` does nothing.
    owner = nullptr;
    setToCacheCtn();
    removeAll();
}

}  // namespace cb
