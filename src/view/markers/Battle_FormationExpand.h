#pragma once

#include "engine/scene/Component.h"

namespace cb {

/// Marks a slot of a formation.
class Battle_FormationExpand : public Component {
public:
    enum BattleLifeType : int { LIFE_BOSS = 2, LIFE_MONSTER = 3, LIFE_PLAYER = 9 };
    enum class DirType { Left, Right };

    void describe(Fields& fields) override;

    int lifeType = 0;  ///< a `BattleLifeType`, stored by number
    int id = 0;
    int level = 0;
    int star = 0;
};

}  // namespace cb
