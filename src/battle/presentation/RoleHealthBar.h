#pragma once

#include <memory>
#include <string>

#include "battle/core/BattleFwd.h"
#include "view/wrappers/SpriteExpand.h"

namespace cb {

class ImageExpand;

/// The health and energy bar that follows a unit of the player's side, on the UI layer. Pooled by camp.
class RoleHealthBar : public SpriteExpand {
public:
    void setData(InstanceLife& unit, BaseViewExpand* container);
    void followTarget();

    /// A maximum of 0 or less leaves a fill as it is.
    void onHpChange();
    void onEnergyChange(float current, float maximum);
    void tweenChangeHp(float shown);
    void resetHealthBarView();

    void setBarVisilbe(bool value);
    /// A dead unit's bar stays where it was.
    void delayHide() {}
    /// An image that is centred at full width and shrinks towards its left end.
    static std::shared_ptr<ImageExpand> createImage(const std::string& path, int width, int height);

    void onSetToCache();
    void dispose() { onSetToCache(); }

    InstanceLife* owner = nullptr;
    std::shared_ptr<BaseViewExpand> img_hp;
    std::shared_ptr<BaseViewExpand> img_mp;
    float lastHp = 0;  ///< the owner's maximum hp when it got the bar

private:
    void createView();

    bool _visibleState = true;
};

}  // namespace cb
