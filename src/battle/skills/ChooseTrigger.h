#pragma once

#include <span>
#include <vector>

#include "battle/core/BattleFwd.h"
#include "battle/skills/SkillRows.h"
#include "framework/maths/PointExpand.h"

namespace cb {

/// What a selection may be told beyond who chooses and by which rule.
struct ChooseOptions {
    /// The `ang` that stands for the distance unit's own facing.
    static constexpr float ownFacing = -5;

    const InstanceLogical* distanceUnit = nullptr;  ///< whose facing turns the shape; the chooser when null
    const PointExpand* sourcePos = nullptr;         ///< the shape's origin; the distance unit's position when null
    bool outArea = false;                           ///< ignore the shape, and order by distance last
    float ang = ownFacing;                          ///< where a rectangle points, in radians
    float rangeFactor = 1;
};

/// A circle whose centre lies (x, z) off its origin.
struct CircleRange {
    float radius = 0;
    float x = 0, z = 0;
    float sectorAngle = 360;  ///< degrees around the facing; 0 is a full circle too
};

/// A rectangle whose length points along `ang` (radians), its centre `x` along and `z` across from its origin.
struct RectRange {
    float length = 0, width = 0;
    float x = 0, z = 0;
    float ang = 0;

    /// The reach of a bullet or area, from its row [length, width, x, z]: a range bonus only makes it longer.
    static RectRange reachOf(std::span<const int> row, float rangeFactor, float ownerScale, float ang);
};

/// What a range test may be told beyond its shape.
struct RangeOptions {
    int count = -1;  ///< stop at so many; -1 for as good as all
    const RoleList* exclude = nullptr;
    const PointExpand* sourcePos = nullptr;  ///< the shape unit's position when null
    bool withHeight = false;
};

/// Decides whom a skill hits: candidates by group, inside a shape, ordered by keys and cut to a number.
class ChooseTrigger {
public:
    ChooseTrigger() = delete;

    static constexpr int RANGE_NOTHING = 0;
    static constexpr int RANGE_CIRCLE = 1;
    static constexpr int RANGE_RECT = 2;
    static constexpr int RANGE_SECTOR = 3;
    static constexpr int RANGE_FULLSCREEN = 4;

    static constexpr int choose_self = 0;
    static constexpr int choose_selfcamp = 1;
    static constexpr int choose_tocamp = 2;
    static constexpr int choose_summoned = 3;
    static constexpr int choose_campoutself = 4;
    static constexpr int choose_hitself = 5;  ///< whoever hit the chooser last
    static constexpr int choose_campwithdied = 11;

    /// The "target" of an effect that takes over the targets of the effect before it.
    static constexpr int chooseInheritId = -1;

    /// Prepares a cast: the locked target, the aim and the skill's targets, which it returns.
    static RoleList& _initSkillChoose(InstanceLogical& unit, BattleSkillData& skill);
    /// Replaces the content of `out` by the chosen units, the best first. A null rule chooses nobody.
    static RoleList& getSkillTargetRole(InstanceLogical& unit, const BattleSkillData& skill,
                                        const BtChooseTartgetCfg* cfg, RoleList& out,
                                        const ChooseOptions& options = {});
    static RoleList& getAoeTargetRole(const BattleAoeData& area, InstanceLogical& attacker,
                                      const InstanceLogical* target, RoleList& out);

    /// Appends the candidates whose bodies reach into the shape, in their order.
    static void chooseRoleByCircle(const InstanceBasic& shapeUnit, const CircleRange& circle,
                                   const RoleList& candidates, RoleList& out, const RangeOptions& options = {});
    static void chooseRoleByRect(const InstanceBasic& shapeUnit, const RectRange& rect, const RoleList& candidates,
                                 RoleList& out, const RangeOptions& options = {});
    /// Starts each unit's keys with its priority by the rows [sort kind, priority], and removes those of priority -1.
    static void chooseByTargetType(RoleList& units, IntRowsView targetType);

    /// Whether `other`, seen from `unit`, is of the role kind that the row describes from `offset` on.
    static bool checkRoleKindCondition(const InstanceLogical& unit, const InstanceLogical& other,
                                       std::span<const int> row, int offset);
    /// Appends the units that a global attribute row [attribute id, fixed, percent, kind, camp, ...] selects.
    static RoleList& getRoleByType(InstanceLogical& owner, std::span<const int> row, RoleList& out);

    /// The nearest unit, or null. Offsets are first moved toward zero by `keepDis`, which favours that distance.
    static InstanceLogical* chooseAbsNearRole(const InstanceBasic& object, const RoleList& units,
                                              const RoleList* exclude = nullptr, float keepDis = 0);
    static InstanceLogical* chooseAbsNearRoleByPos(const PointExpand& position, const RoleList& units,
                                                   const RoleList* exclude = nullptr, float keepDis = 0);

    /// Destroys the other camp's bullets inside a shape whose defence level is below `hitLevel`.
    static void checkHitBullet(const InstanceLogical& owner, const PointExpand& sourcePos, int hitLevel, int rangeType,
                               std::span<const int> rangeRow, float facing, float rangeFactor);

    /// Appends the objects in use (boxes, bullets) that touch the shape. A sector counts as its full circle.
    template <class Instance>
    static void chooseInstanceByCircle(const PointExpand& sourcePos, const CircleRange& circle,
                                       const std::vector<Instance*>& objects, std::vector<Instance*>& out) {
        for (Instance* object : objects) {
            if (touches(*object, sourcePos, circle)) out.push_back(object);
        }
    }
    template <class Instance>
    static void chooseInstanceByRect(const PointExpand& sourcePos, const RectRange& rect,
                                     const std::vector<Instance*>& objects, std::vector<Instance*>& out) {
        for (Instance* object : objects) {
            if (touches(*object, sourcePos, rect)) out.push_back(object);
        }
    }

    /// `BattleConst::hit_car_head` when the monster is less than `sectorRange` radians off the car's facing.
    static int checkCarHitPart(const InstanceBasic& hero, const InstanceBasic& monster, float sectorRange);

private:
    static bool touches(const InstanceBasic& object, const PointExpand& sourcePos, const CircleRange& circle);
    static bool touches(const InstanceBasic& object, const PointExpand& sourcePos, const RectRange& rect);
};

}  // namespace cb
