#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "battle/core/BattleFwd.h"
#include "battle/skills/SkillRows.h"

namespace cb {

class SceneObject;

/// Runs "expand" rows: the small side effects of skills, effects, areas and bullets. A row is a key and its
/// parameters; one whose key is unknown is skipped.
class SkillExpandTrigger {
public:
    SkillExpandTrigger() = delete;

    static constexpr int EXPAND_TYLE_LINEEFFECT = 1;

    // Keys that areas read themselves.
    static constexpr int EXPAND_AOE_ATTRACT = 31;
    static constexpr int EXPAND_AOE_DIFFUSE = 32;
    static constexpr int EXPAND_AOE_ITEM = 33;

    // Keys of bullets; all but the first are read by the bullet itself.
    static constexpr int BULLET_SETCOLOR = 2;
    static constexpr int BULLET_DIED_EXPAND = 3;
    static constexpr int BULLET_PUSH_TARGET = 4;
    static constexpr int BULLET_SELECT_AOE = 5;
    static constexpr int BULLET_SELECT_ITEM = 6;

    /// 0 for a row without a numeric key.
    static int keyOf(const StrArr1& row);

    static void onCheckExpand(InstanceLogical& unit, BattleSkillData& skill, TextRowsView rows,
                              const RoleList* targets = nullptr);
    static void onBulletExpand(InstanceLogical& owner, InstanceBullet& bullet, TextRowsView rows);

    /// Tints a view by each of the rows that is a colour row.
    static void applyBulletColorExpand(BattleRoleView& view, TextRowsView rows);
    /// The row holds its key, then four factors and four offsets in 1/255.
    static void applyOneViewColor(SceneObject& object, const StrArr1& row);
};

}  // namespace cb
