/*
 * Picks the units a skill, area or bullet acts on, by gathering candidates, testing them against a
 * shape, giving them sort keys and cutting the list to a number. `_initSkillChoose` starts a cast:
 * it settles the locked target and the aim, then calls `getSkillTargetRole`, which runs those
 * steps in that order. `getAoeTargetRole` enters the same path with its own origin and angle. The
 * keys are kept on the units themselves, in `tempSortValueArr`, so one selection has to finish
 * before another gives keys to the same units. The remaining functions answer separate questions
 * about role kinds, the nearest unit, enemy bullets and the part of a car that was hit.
 */
#include "battle/skills/ChooseTrigger.h"

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/skills/BattleAoeData.h"
#include "battle/skills/BattleFormulaTrigger.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/skills/BtChooseTartgetCfg.h"
#include "battle/units/effects/InstanceBullet.h"
#include "battle/units/layers/InstanceLogical.h"
#include "framework/maths/Equation.h"
#include "framework/maths/RandomUtis.h"
#include "framework/maths/VectorTools.h"
#include "framework/services/LogsManager.h"

namespace cb {

namespace {

// A float copy, so that the divisions and products in the ordering rules are done in floating
// point.
constexpr float ratioOne = BattleConst::ratioOne;
constexpr float fullCircle = 360;
// This is compared with the length of the whole output list, including units that were in it
// before the call.
constexpr int asGoodAsAll = 9999;
/// With more enemies than this, a cast aims along the caster's facing instead of searching for the nearest.
constexpr size_t maxEnemiesToAimAt = 10;

// Priority keys; the smaller one comes first.
constexpr int lockedKey = -99999999;
// Kinds without a row come after listed ones with a priority below 100, and before those with a
// higher one.
constexpr int unlistedKindKey = 100;
// A row cannot use -1 as an ordinary priority, since this value removes the unit from the
// selection.
constexpr int excludedKindKey = -1;

// The role kinds of conditions and global attribute rows.
constexpr int kindAnybody = 0;
constexpr int kindSelf = 1;
constexpr int kindFiltered = 2;
constexpr int kindListedLeaders = 3;
constexpr int kindListedTroops = 4;

// It lives as long as the program, so `orNobody` can hand out a reference to it.
const RoleList nobody;

// Returns the list itself and not a copy, so callers see the battle's live list and must copy it
// before changing anything.
const RoleList& orNobody(const RoleList* units) {
    return units ? *units : nobody;
}

// Candidates

/// The enemies, or only the one that taunts the unit.
const RoleList& enemiesOf(InstanceLogical& unit, const BtChooseTartgetCfg& cfg, RoleList& scratch) {
    // A taunter without hp has its buff cleared and the choice falls back to all enemies. A living
    // one replaces them only for rules that want exactly one target; rules with another number
    // ignore the taunt.
    InstanceLogical* taunter = unit.beTauntTargetInfo.target;
    if (taunter && taunter->hp() == 0) {
        unit.clearOneBuff(unit.beTauntTargetInfo.buff, BattleConst::buff_remove_all);
    } else if (taunter && cfg.targetNumber == 1) {
        scratch.push_back(taunter);
        return scratch;
    }
    return orNobody(unit.toCampArr);
}

/// One of the battle's own lists where that will do, else `scratch`, filled.
const RoleList& candidatesOf(InstanceLogical& unit, const BtChooseTartgetCfg& cfg, RoleList& scratch) {
    const RoleList& allies = orNobody(unit.campArr);
    switch (cfg.targetGroup) {
        case ChooseTrigger::choose_selfcamp: return allies;
        case ChooseTrigger::choose_tocamp: return enemiesOf(unit, cfg, scratch);
        case ChooseTrigger::choose_campoutself:
            // The camp's list is copied first, because erasing the unit from the original would
            // take it out of the battle's own list.
            scratch = allies;
            std::erase(scratch, &unit);
            break;
        case ChooseTrigger::choose_hitself:
            if (unit.tempBeUsedValue.other) scratch.push_back(unit.tempBeUsedValue.other);
            break;
        case ChooseTrigger::choose_campwithdied:
            // The living come first and the dead after them, an order that still decides between
            // units with equal keys.
            scratch = allies;
            std::ranges::copy(orNobody(unit.diedArr), std::back_inserter(scratch));
            break;
        default:
            // A group without a case, such as `choose_summoned`, is logged and leaves `scratch`
            // empty, so nobody is chosen.
            LogsManager::tempCullTag = "chooseError" + cfg.id;
            LogsManager::errorTag("chooseError",
                                  fmt::format("没有targetArr,targetId:{0},groupId:{1}", cfg.id, cfg.targetGroup));
    }
    return scratch;
}

// Shapes

void keepInRange(const InstanceLogical& shapeUnit, const BtChooseTartgetCfg& cfg, const ChooseOptions& options,
                 const RoleList& candidates, RoleList& out) {
    const RowReader row = firstRow(cfg.rangeParams, "Target", cfg.id);
    const RangeOptions from{.sourcePos = options.sourcePos};
    const float factor = options.rangeFactor;

    // With `outArea` the shape is swapped for `RANGE_NOTHING`, which lands in the default branch
    // and lets all candidates through, as `RANGE_FULLSCREEN` does.
    switch (options.outArea ? ChooseTrigger::RANGE_NOTHING : cfg.targetRange) {
        case ChooseTrigger::RANGE_CIRCLE:
        case ChooseTrigger::RANGE_SECTOR: {
            // When the row is too short nothing is added, and as the caller has cleared `out`, the
            // selection ends up empty.
            if (!row.has(3)) return;
            // `chooseRoleByCircle` adds the offset along the world axes, so it has to be turned
            // with the shape unit here. The range factor enlarges the radius only and leaves the
            // offset as it is. `options.ang` has no effect on circles and sectors.
            PointExpand offset;
            BattleFunc::rotateByRadIndex(row[1], row[2], shapeUnit.rotationIndex, true, offset);
            const CircleRange circle{row[0] * factor, offset.x, offset.z, row.size() > 3 ? row[3] : fullCircle};
            return ChooseTrigger::chooseRoleByCircle(shapeUnit, circle, candidates, out, from);
        }
        case ChooseTrigger::RANGE_RECT: {
            if (!row.has(4)) return;
            // The comparison is exact, so `ownFacing` has to arrive unaltered for the shape unit's
            // own facing to be used.
            const float ang = options.ang == ChooseOptions::ownFacing ? shapeUnit.rotationRad : options.ang;
            const RectRange rect{row[0] * factor, row[1] * factor, static_cast<float>(row[2]),
                                 static_cast<float>(row[3]), ang};
            return ChooseTrigger::chooseRoleByRect(shapeUnit, rect, candidates, out, from);
        }
        default: out = candidates;
    }
}

// Shared loop of the two role shapes. It keeps the candidates' order and does not look for
// duplicates. `count` limits the final length of `out` and not the number added: with 2 units
// already in it and a count of 3, one more is taken and the loop stops.
template <class Test>
void appendInside(const RoleList& candidates, RoleList& out, const RangeOptions& options, Test isInside) {
    const int limit = options.count == -1 ? asGoodAsAll : options.count;
    // Room for all that may come in, so that a list grows once as a crowd gathers, not one doubling at a time, and
    // into the storage of a longer list given back before where there is one.
    const size_t most = out.size() + std::min(candidates.size(), static_cast<size_t>(limit));
    if (most > out.capacity()) SpareLists<InstanceLogical*>::reserve(out, most);
    for (InstanceLogical* target : candidates) {
        if (!isInside(*target) || (options.exclude && contains(*options.exclude, target))) continue;
        out.push_back(target);
        if (std::ssize(out) >= limit) return;
    }
}

/// A bullet's height counts from the one it was launched at, so that it hits what stands on the ground below.
float launchHeightOf(const InstanceBasic& shapeUnit) {
    // The cast gives null for anything that is not a bullet, and the height is then left
    // unchanged.
    const auto* bullet = dynamic_cast<const InstanceBullet*>(&shapeUnit);
    return bullet ? bullet->initOffsetY : 0;
}

/// Whether a point (dx, dz) off the rectangle's origin lies within those margins of it.
bool isInRect(const RectRange& rect, float dx, float dz, float marginAlong, float marginAcross) {
    // The point is turned into the rectangle's frame, so that two plain interval checks are
    // enough. With length 4, x 2 and no margin, `turned.x` may run from 0 to 4: the rectangle
    // starts at its origin and reaches forward.
    const PointExpand turned = BattleFunc::ratoteFormulationXZ(dx, dz, rect.ang, false);
    return std::abs(turned.x - rect.x) <= rect.length / 2 + marginAlong &&
           std::abs(turned.z - rect.z) <= rect.width / 2 + marginAcross;
}

// Ordering rules: each gives a target's key as the chooser sees it.

using OrderingRule = int (*)(const InstanceLogical& chooser, const InstanceLogical& target);

/// At random.
int chooseRoleBy_2(const InstanceLogical&, const InstanceLogical&) {
    // Each unit gets its own draw, in list order, so the number and order of the units decide who
    // receives which number.
    return static_cast<int>(RandomUtis::getUintRandom(BattleFunc::battleRandomIndex));
}

/// The lowest hp ratio first.
int chooseRoleBy_3(const InstanceLogical&, const InstanceLogical& target) {
    // The ratio is scaled up before it is cut to an integer; as a bare fraction, nearly all units
    // would share the key 0.
    return truncateMeasure(target.hp() / target.maxHp() * ratioOne);
}

// The highest hp ratio first: the sign turns the order of rule 3 around.
int chooseRoleBy_4(const InstanceLogical& chooser, const InstanceLogical& target) {
    return -chooseRoleBy_3(chooser, target);
}

/// The front row first.
int chooseRoleBy_5(const InstanceLogical&, const InstanceLogical& target) {
    return target.posType;
}

// The back row first, since a larger `posType` gives a smaller key.
int chooseRoleBy_6(const InstanceLogical&, const InstanceLogical& target) {
    return -target.posType;
}

/// The nearest first.
int chooseRoleBy_7(const InstanceLogical& chooser, const InstanceLogical& target) {
    // The squared distance is divided and rounded, so small differences vanish: 0.6 and 1.4 times
    // `ratioOne` both give the key 1. Such units tie, and the next key or their place in the list
    // decides.
    PointExpand offset;
    return roundToInt(VectorTools::scalarLengthSquared(VectorTools::subtract(target.pos, chooser.pos, offset)) /
                      ratioOne);
}

// The farthest first, with the same coarse steps as rule 7.
int chooseRoleBy_8(const InstanceLogical& chooser, const InstanceLogical& target) {
    return -chooseRoleBy_7(chooser, target);
}

/// The lowest hp first.
int chooseRoleBy_9(const InstanceLogical&, const InstanceLogical& target) {
    return truncateMeasure(target.hp());
}

/// Rule 1 leaves the order alone.
constexpr OrderingRule chooseRoleBy_1 = nullptr;

/// From rule 1 on.
constexpr std::array<OrderingRule, 9> chooseRoleToFunction = {chooseRoleBy_1, chooseRoleBy_2, chooseRoleBy_3,
                                                              chooseRoleBy_4, chooseRoleBy_5, chooseRoleBy_6,
                                                              chooseRoleBy_7, chooseRoleBy_8, chooseRoleBy_9};

// Adds one key per list entry. A unit that stands in the list twice therefore gets two, which is
// what `checkKeyCounts` looks for.
void appendKeys(const InstanceLogical& chooser, const RoleList& units, OrderingRule rule) {
    for (InstanceLogical* target : units) target->tempSortValueArr.push_back(rule(chooser, *target));
}

// Builds the keys from the most to the least important: the kind priority if the rule has one,
// then one key per row of `targetChoose`. Priority 1 with rules 3 and 7 gives [1, hp ratio,
// distance], so distance matters only when the first two are equal. Keys left from an earlier
// selection must be cleared first, or they would outrank the new ones. `units` can become shorter
// here, because excluded kinds are removed.
void giveKeys(const InstanceLogical& chooser, const BtChooseTartgetCfg& cfg, RoleList& units) {
    for (InstanceLogical* target : units) target->tempSortValueArr.clear();
    ChooseTrigger::chooseByTargetType(units, cfg.targetType);
    for (const IntArr1& row : cfg.targetChoose) {
        const int number = elementOr(row, 0);
        // Rule numbers start at 1 and indices at 0. The subtraction is done in 64 bits, so that
        // even the smallest int cannot overflow. A number outside the table gives a null `rule`
        // and is logged, whereas rule 1 gives a pointer to a null function and quietly adds no
        // key.
        const OrderingRule* rule = elementAt(chooseRoleToFunction, int64_t{number} - 1);
        if (!rule) {
            LogsManager::errorTag("cfgerror", "battle 没有对应的选择类型,targetId:", cfg.id, "targetChoose:", number);
        } else if (*rule) {
            appendKeys(chooser, units, *rule);
        }
    }
}

/// Orders units by their keys, and those with equal keys as they stood.
struct ComparerChooseOrder {
    // `place` is the unit's index before sorting. `std::partial_sort` does not keep equal elements
    // in order, so this has to settle the ties.
    struct Entry {
        InstanceLogical* unit;
        size_t place;
    };

    bool operator()(const Entry& a, const Entry& b) const {
        const std::vector<int>& first = a.unit->tempSortValueArr;
        const std::vector<int>& second = b.unit->tempSortValueArr;
        // `std::mismatch` is given no end for the second list and would read past it if that were
        // shorter. Lists of unequal length are therefore ordered by length and never compared key
        // by key.
        if (first.size() != second.size()) return first.size() < second.size();
        // The first key that differs decides: [1, 5000] comes before [1, 7000], whatever keys
        // follow.
        const auto [differs, from] = std::mismatch(first.begin(), first.end(), second.begin());
        return differs == first.end() ? a.place < b.place : *differs < *from;
    }
};

/// Only a unit that is listed twice can have more keys than the others.
void checkKeyCounts(const RoleList& units) {
    // If no two neighbours differ, all counts are equal, so one pass is enough. A difference is
    // only logged, and sorting goes on because the comparer can handle it.
    const auto keyCount = [](const InstanceLogical* unit) { return unit->tempSortValueArr.size(); };
    const auto odd = std::ranges::adjacent_find(units, std::not_equal_to(), keyCount);
    if (odd == units.end()) return;
    LogsManager::tempCullTag = fmt::format("ComparerChooseOrder{}_{}", keyCount(odd[0]), keyCount(odd[1]));
    LogsManager::errorTag("sortError", "数组优先级长度不一致");
}

// Sorts the units and keeps the first `targetNumber`; zero, a negative number or one not below the
// list's length keeps them all. Of 5 units with a number of 2, all 5 become entries, `units`
// shrinks to 2, and only the best 2 places are sorted and written back. The entries must be filled
// before the resize, or the best units could be cut off unsorted.
void keepBest(RoleList& units, int targetNumber) {
    checkKeyCounts(units);
    ScratchList<ComparerChooseOrder::Entry> entries;
    for (InstanceLogical* unit : units) entries.push_back({unit, entries.size()});
    if (targetNumber > 0 && targetNumber < std::ssize(units)) units.resize(targetNumber);

    std::partial_sort(entries.begin(), entries.begin() + std::ssize(units), entries.end(), ComparerChooseOrder());
    for (size_t i = 0; i < units.size(); ++i) units[i] = entries[i].unit;
}

// Role kinds

std::span<const int> cellsFrom(std::span<const int> row, int index) {
    // The index is capped at the row's length, since `subspan` past the end is undefined. A short
    // row gives an empty span.
    return row.subspan(std::min<size_t>(index, row.size()));
}

/// The filters are [0, life type, occupation, life kind, attack type]; one that is 0 or left out lets all pass.
bool passesFilters(const InstanceLogical& unit, std::span<const int> filters) {
    // The leading 0 lines the values up with the filter cells, so a first filter other than 0
    // matches no unit. Filters [0, 2, 0, 1] ask for life type 2 and life kind 1, and leave
    // occupation and attack type open. Cells after the fifth are ignored.
    const std::array values = {0, unit.lifeType, unit.occupation, unit.lifeKind, unit.attackType};
    for (size_t i = 0; i < std::min(filters.size(), values.size()); ++i) {
        if (filters[i] != 0 && filters[i] != values[i]) return false;
    }
    return true;
}

// Any kind other than `kindListedLeaders` is treated as troops, so callers check the kind
// beforehand. An empty id list matches nobody.
bool isListed(const InstanceLogical& unit, int kind, std::span<const int> ids) {
    const int type = unit.lifeType;
    const bool isOfKind = kind == kindListedLeaders
                              ? type == BattleConst::LIFE_BOSS || type == BattleConst::LIFE_PLAYER
                              : type == BattleConst::LIFE_MONSTER || type == BattleConst::LIFE_SOLDIER;
    return isOfKind && contains(ids, parseInt(unit.dataId));
}

}  // namespace

// The length and the forward offset grow by the same factor, which keeps the near edge at the
// owner. A row [200, 50, 100, 0] with factor 1.5 gives length 300 and x 150, so it covers 0 to 300
// where it covered 0 to 200. The width follows the owner's scale and the frame ratio instead, and
// the sideways offset is not scaled.
RectRange RectRange::reachOf(std::span<const int> row, float rangeFactor, float ownerScale, float ang) {
    return {rangeFactor * elementOr(row, 0), ownerScale * elementOr(row, 1) * BattleFunc::battleFrameRatio,
            rangeFactor * elementOr(row, 2), static_cast<float>(elementOr(row, 3)), ang};
}

// The order matters: the lock and the aim have to be known before the targets are chosen, since
// the lock moves a unit to the front and the aim turns a rectangle. The returned list belongs to
// the skill, and the next cast of that skill overwrites it.
RoleList& ChooseTrigger::_initSkillChoose(InstanceLogical& unit, BattleSkillData& skill) {
    skill.checkSkillLockTarget();
    if (skill.moveTargetCfg) {
        // A lock that is still held is kept. Otherwise the best unit by the movement rule is taken
        // at any distance, or null if there is none.
        if (!skill.skillLockTarget) {
            ScratchList<InstanceLogical*> found;
            getSkillTargetRole(unit, skill, skill.moveTargetCfg.get(), found, {.outArea = true});
            skill.skillLockTarget = elementOr(found, 0);
        }
        skill.skillCheckRad = BattleFormulaTrigger::getTwoInstanceRad(unit, skill.skillLockTarget);
    } else if (const RoleList& enemies = orNobody(unit.toCampArr); enemies.size() <= maxEnemiesToAimAt) {
        skill.skillCheckRad = BattleFormulaTrigger::getTwoInstanceRad(unit, chooseAbsNearRole(unit, enemies));
    } else {
        skill.skillCheckRad = unit.rotationRad;
    }

    RoleList& targets = skill.tempChooseArr;
    getSkillTargetRole(unit, skill, skill.chooseTartgetCfg.get(), targets, {.ang = skill.skillCheckRad});
    // The aim now moves from the provisional direction to the best target actually found. Without
    // targets the provisional aim stays and the unit is not turned.
    if (!targets.empty()) {
        skill.skillCheckRad = BattleFormulaTrigger::getTwoInstanceRad(unit, targets.front());
        if (skill.faceTarget == 1) unit.setRotationRad(skill.skillCheckRad);
    }
    return targets;
}

// `out` must not be one of the battle's own lists, because it is cleared before the candidates are
// read. `choose_self` returns at once, with no shape, keys or lock involved.
RoleList& ChooseTrigger::getSkillTargetRole(InstanceLogical& unit, const BattleSkillData& skill,
                                            const BtChooseTartgetCfg* cfg, RoleList& out,
                                            const ChooseOptions& options) {
    out.clear();
    if (!cfg) return out;
    if (cfg->targetGroup == choose_self) {
        out.push_back(&unit);
        return out;
    }

    // `candidatesOf` may return a reference to this list, so it has to live until the shape test
    // is done.
    ScratchList<InstanceLogical*> scratch;
    // The distance unit only places and turns the shape. Sides, candidates and sort keys are still
    // taken from `unit`.
    const InstanceLogical& shapeUnit = options.distanceUnit ? *options.distanceUnit : unit;
    keepInRange(shapeUnit, *cfg, options, candidatesOf(unit, *cfg, scratch), out);
    if (out.empty()) return out;

    giveKeys(unit, *cfg, out);
    // As the last key, distance only separates units that the configured rules leave equal.
    if (options.outArea) appendKeys(unit, out, chooseRoleBy_7);
    // Overwriting the first key puts the locked unit ahead of the rest: [3, 40] becomes
    // [-99999999, 40]. This does not add a unit that the shape left out, and without any key there
    // is nothing to overwrite.
    if (InstanceLogical* locked = skill.skillLockTarget; locked && !locked->tempSortValueArr.empty()) {
        locked->tempSortValueArr.front() = lockedKey;
    }
    keepBest(out, cfg->targetNumber);
    return out;
}

// The shape lies at the area's stored position. A rectangle points along the attacker's facing
// plus the area's offset, while circles and sectors turn with `target`, or with the attacker when
// that is null. Nearness in the sort keys is measured from the attacker.
RoleList& ChooseTrigger::getAoeTargetRole(const BattleAoeData& area, InstanceLogical& attacker,
                                          const InstanceLogical* target, RoleList& out) {
    return getSkillTargetRole(attacker, *area.skill, area.chooseTartgetCfg.get(), out,
                              {.distanceUnit = target,
                               .sourcePos = &area.initTargtPos,
                               .ang = attacker.rotationRad + area.angOffset,
                               .rangeFactor = area.rangeAddValue});
}

// The circle's offset is added along the world axes, so a caller that wants it to follow a facing
// has to turn it first.
void ChooseTrigger::chooseRoleByCircle(const InstanceBasic& shapeUnit, const CircleRange& circle,
                                       const RoleList& candidates, RoleList& out, const RangeOptions& options) {
    const PointExpand& origin = options.sourcePos ? *options.sourcePos : shapeUnit.pos;
    const PointExpand centre{origin.x + circle.x, origin.y - launchHeightOf(shapeUnit), origin.z + circle.z};
    const bool isSector = circle.sectorAngle != 0 && circle.sectorAngle < fullCircle;
    const float halfAngle = circle.sectorAngle / 2 * BattleFunc::angletoRad;

    appendInside(candidates, out, options, [&](const InstanceLogical& target) {
        const float dx = target.pos.x - centre.x;
        const float dz = target.pos.z - centre.z;
        // The body's radius is added to the circle's: radius 100 and body 20 hit up to a distance
        // of 120. Comparing squares avoids a square root for each candidate.
        const float reach = target.checkBosInSize.x + circle.radius;
        if (reach * reach < dx * dx + dz * dz) return false;
        if (options.withHeight && std::abs(target.pos.y - centre.y) > target.checkBosInSize.y + circle.radius) {
            return false;
        }
        // `remainder` brings the difference into half a turn either way. Facing 3.1 and a target
        // at -3.1 differ by -6.2, which becomes about 0.08 and not nearly a full turn. The angle
        // is taken to the middle of the target, so a body that merely overlaps the sector's side
        // is not hit.
        return !isSector ||
               std::abs(std::remainder(std::atan2(dz, dx) - shapeUnit.rotationRad, BattleFunc::twopi)) <= halfAngle;
    });
}

void ChooseTrigger::chooseRoleByRect(const InstanceBasic& shapeUnit, const RectRange& rect, const RoleList& candidates,
                                     RoleList& out, const RangeOptions& options) {
    const PointExpand& origin = options.sourcePos ? *options.sourcePos : shapeUnit.pos;
    // The height comes from the shape unit even when `sourcePos` moves the origin elsewhere.
    const float height = shapeUnit.pos.y - launchHeightOf(shapeUnit);
    // This quick test takes no account of the offset, so it also cuts off a rectangle that lies far from its origin.
    const float bound = std::max(rect.length, rect.width) * 1.2f;

    appendInside(candidates, out, options, [&](const InstanceLogical& target) {
        const float dx = target.pos.x - origin.x;
        const float dz = target.pos.z - origin.z;
        const PointExpand& body = target.checkBosInSize;
        // The body's x size serves as the margin in both directions, so the target's own facing
        // does not matter.
        if (std::abs(dx) > bound || std::abs(dz) > bound || !isInRect(rect, dx, dz, body.x, body.x)) return false;
        return !options.withHeight || std::abs(target.pos.y - height) <= rect.width / 2 + body.y;
    });
}

// With rows [2, 1] and [3, -1], a unit of sort kind 2 gets the key 1, kind 3 is removed and other
// kinds get 100. The first matching row counts, and rows with fewer than two cells are skipped.
// `assign` discards earlier keys, so this has to run before the ordering rules append theirs.
// Without rows, neither units nor keys change.
void ChooseTrigger::chooseByTargetType(RoleList& units, IntRowsView targetType) {
    if (targetType.empty()) return;
    for (InstanceLogical* unit : units) {
        const auto row = std::ranges::find_if(
            targetType, [&](const IntArr1& cells) { return cells.size() > 1 && cells[0] == unit->lifeSortKind; });
        unit->tempSortValueArr.assign(1, row == targetType.end() ? unlistedKindKey : (*row)[1]);
    }
    std::erase_if(units, [](const InstanceLogical* unit) { return unit->tempSortValueArr.front() == excludedKindKey; });
}

// The cell after the kind has two meanings. For filtered units it is relative, 1 for the unit's
// own side and 2 for the other; for listed ones it is the camp number itself. In both cases 0
// accepts either side. A row that ends before `offset` reads as kind -1 and matches nobody.
bool ChooseTrigger::checkRoleKindCondition(const InstanceLogical& unit, const InstanceLogical& other,
                                           std::span<const int> row, int offset) {
    constexpr int sameSide = 1, otherSide = 2;
    const int kind = elementOr(row, offset, -1);
    const int side = elementOr(row, offset + 1);
    const std::span<const int> details = cellsFrom(row, offset + 2);
    switch (kind) {
        case kindAnybody: return true;
        case kindSelf: return &other == &unit;
        case kindFiltered:
            return (side == 0 || side == (other.camp == unit.camp ? sameSide : otherSide)) &&
                   passesFilters(other, details);
        case kindListedLeaders:
        case kindListedTroops: return (side == 0 || side == other.camp) && isListed(other, kind, details);
        default: return false;
    }
}

// The kind is in cell 3, the camp in cell 4 and the filters or ids from cell 5 on. Unlike in
// `checkRoleKindCondition`, kind 0 selects nobody here. `out` is not cleared, and the castle check
// depends on whether it already holds a unit.
RoleList& ChooseTrigger::getRoleByType(InstanceLogical& owner, std::span<const int> row, RoleList& out) {
    const int kind = elementOr(row, 3);
    if (kind == kindSelf) {
        out.push_back(&owner);
        return out;
    }

    const std::span<const int> details = cellsFrom(row, 5);
    const std::span<const int> filters = details.first(std::min<size_t>(details.size(), 4));  // no attack type here
    for (InstanceLogical* unit : owner.controler->getCampArr(elementOr(row, 4))) {
        if (kind == kindFiltered) {
            // The parts of a castle share their attributes.
            if (unit->lifeType == BattleConst::LIFE_HOME && !out.empty()) continue;
            if (passesFilters(*unit, filters)) out.push_back(unit);
        } else if (kind == kindListedLeaders || kind == kindListedTroops) {
            if (isListed(*unit, kind, details)) out.push_back(unit);
        }
    }
    return out;
}

InstanceLogical* ChooseTrigger::chooseAbsNearRole(const InstanceBasic& object, const RoleList& units,
                                                  const RoleList* exclude, float keepDis) {
    return chooseAbsNearRoleByPos(object.pos, units, exclude, keepDis);
}

InstanceLogical* ChooseTrigger::chooseAbsNearRoleByPos(const PointExpand& position, const RoleList& units,
                                                       const RoleList* exclude, float keepDis) {
    // With `keepDis` 50, offsets of 80 and 20 become 30 and -30, and 50 becomes 0, so a unit at 50
    // wins over one standing closer. This is done for x and z separately, and the height is left
    // alone.
    const auto pastKept = [&](float offset) { return offset > 0 ? offset - keepDis : offset + keepDis; };
    InstanceLogical* nearest = nullptr;
    float least = 0;
    for (InstanceLogical* unit : units) {
        const float dx = pastKept(unit->pos.x - position.x);
        const float dy = unit->pos.y - position.y;
        const float dz = pastKept(unit->pos.z - position.z);
        const float squared = dy * dy + dx * dx + dz * dz;
        // `least` means nothing until a first unit is found, hence the check on `nearest`. Of
        // equally near units the one listed first stays.
        if ((nearest && squared >= least) || (exclude && contains(*exclude, unit))) continue;
        nearest = unit;
        least = squared;
    }
    return nearest;
}

// A bullet whose defence level equals `hitLevel` survives: level 2 destroys those of 0 and 1.
// Level 0 returns before any search.
void ChooseTrigger::checkHitBullet(const InstanceLogical& owner, const PointExpand& sourcePos, int hitLevel,
                                   int rangeType, std::span<const int> rangeRow, float facing, float rangeFactor) {
    if (hitLevel == 0) return;
    const BattleTicket battle = owner.controler->ticket();
    const std::vector<InstanceBullet*>& hostile = owner.controler->getToBulletArr(owner.camp);
    // Offsets are scaled along with the sizes here, unlike in `RectRange::reachOf`, and missing
    // cells count as 0.
    const auto size = [&](int index) { return elementOr(rangeRow, index) * rangeFactor; };

    // The hits are gathered in a list of their own, so that destroying bullets cannot disturb a
    // loop over the controller's list.
    ScratchList<InstanceBullet*> bullets;
    if (rangeType == RANGE_RECT) {
        chooseInstanceByRect(sourcePos, {size(0), size(1), size(2), size(3), facing}, hostile, bullets);
    } else {
        chooseInstanceByCircle(sourcePos, {size(0), size(1), size(2)}, hostile, bullets);
    }
    for (InstanceBullet* bullet : bullets) {
        // The battle is asked again before each bullet, so destruction stops as soon as it has
        // ended.
        if (bullet->hitDefLevel < hitLevel && !battle.ended()) bullet->destoryBullet();
    }
}

// Objects have no body size of their own here; one shared box radius widens the circle for all of
// them.
bool ChooseTrigger::touches(const InstanceBasic& object, const PointExpand& sourcePos, const CircleRange& circle) {
    const float distance =
        VectorTools::distancev2(object.pos.x, object.pos.z, sourcePos.x + circle.x, sourcePos.z + circle.z);
    return object.checkIsUsing() && distance <= circle.radius + BattleFunc::boxCheckSizeR;
}

// The box margins are applied along and across the rectangle, whichever way the object itself is
// turned.
bool ChooseTrigger::touches(const InstanceBasic& object, const PointExpand& sourcePos, const RectRange& rect) {
    return object.checkIsUsing() && isInRect(rect, object.pos.x - sourcePos.x, object.pos.z - sourcePos.z,
                                             BattleFunc::boxCheckSizeX, BattleFunc::boxCheckSizeZ);
}

// `sectorRange` counts to either side, so the head covers a cone twice that wide. With a range of
// 1, a monster 0.5 off the facing meets the head, and one exactly 1 off meets the end.
int ChooseTrigger::checkCarHitPart(const InstanceBasic& hero, const InstanceBasic& monster, float sectorRange) {
    const float offFacing =
        Equation::adjustAngle(hero.rotationRad - BattleFormulaTrigger::getTwoInstanceRad(hero, &monster));
    return std::abs(offFacing) < sectorRange ? BattleConst::hit_car_head : BattleConst::hit_car_end;
}

}  // namespace cb
