#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "battle/core/BattleFwd.h"
#include "engine/core/Value.h"

namespace cb {

/// An overlay that draws the hit ranges of bullets and area effects.
class BattleDebugHitControler : public Object {
public:
    static constexpr int debug_kind_bullet = 1;
    static constexpr int debug_kind_aoe = 2;

    explicit BattleDebugHitControler(BattleLogicalControler* controler) : controler(controler) {}

    void setData();
    void onExitBattle();
    /// Moves each range view to its object. The battle's own loop does not call it.
    void updateFrame();

    /// The battle tells of its bullets and areas here, but follows none by itself.
    void addOneDebugPos(Object*, int /*kind*/) {}
    void removeDebugPos(Object*) {}

    /// Follows the object with a view of its range; null for a range that is no circle or rectangle.
    std::shared_ptr<Base3DViewExpand> createFollowView(Object& object, int kind);
    std::shared_ptr<Base3DViewExpand> getCacheView(std::string_view name);

    BattleLogicalControler* controler;

private:
    struct Followed {
        Value object;
        std::shared_ptr<Base3DViewExpand> view;
    };

    std::vector<Followed> _followTargetArr;
};

}  // namespace cb
