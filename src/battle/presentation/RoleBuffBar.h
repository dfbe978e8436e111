#pragma once

#include <vector>

#include "battle/core/BattleFwd.h"
#include "view/wrappers/SpriteExpand.h"

namespace cb {

/// A holder for buff icons above a unit. Pooled by camp.
class RoleBuffBar : public SpriteExpand {
public:
    /// The bar starts hidden.
    void setData(InstanceLife& unit, BaseViewExpand* container);
    void followTarget();
    void onBuffChange(BattleBuffData*) {}
    /// Pools the icons.
    void removeAll();

    void onSetToCache() { setToCacheCtn(); }
    void dispose();

    InstanceLife* owner = nullptr;
    std::vector<int> buffIconListUp;
    std::vector<int> buffIconListDown;

private:
    float _offsetY = 0;
};

}  // namespace cb
