#pragma once

#include "battle/core/BattleLogicalControler.h"

namespace cb {

/// The menus' showcase of the car: its skills run, but there are no waves, steering, physics, camera or map.
class BattleHeroDisplayControler final : public BattleLogicalControler {
public:
    using BattleLogicalControler::BattleLogicalControler;

    void SetData(const Json& description);
    void updateFrame() override;
    void dispose() override;
};

}  // namespace cb
