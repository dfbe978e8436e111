#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Object.h"

namespace cb {

class Base3DViewExpand;
class BattleLogicalControler;

/// The containers that hold every view of a battle:
///
///     rootCtn > a > a1
///                   a2 > a2Offset > a21, a22, a23
///                   a3
class BattleLayerControler : public Object {
public:
    using Container = std::shared_ptr<Base3DViewExpand>;

    BattleLayerControler(BattleLogicalControler* controler, Container rootCtn);

    void createScene() {}
    void setData() {}
    void updateFrame() {}
    void dispose();

    /// The ground layer, whatever the key.
    Container getCtnByKey(std::string_view) const { return a21; }

    BattleLogicalControler* controler;
    Container rootCtn;  ///< the scripts' battle container
    Container a, a1, a2;
    Container a3;  ///< floating numbers
    Container a2Offset;
    Container a21;  ///< the ground: walls, shadows, drops
    Container a22;  ///< units, bullets, effects and the boss arena
    Container a23;  ///< buff bars and debug hits
};

}  // namespace cb
