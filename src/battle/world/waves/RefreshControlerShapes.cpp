/*
 * Turns a formation rule and a number of monsters into positions on the ground. The
 * CreateMonsterBy... methods fit the number to a shape, place whole copies of it through the
 * createBy... methods and scatter the remainder with createByRandom. Positions start from a drawn
 * appear point, a given center or an anchor at the car, and end in place(), which either creates a
 * monster or moves a waiting stray. The SpawnPass carries the monster's template, the strays still
 * to move and the battle's ticket; once that battle has ended, nothing more is placed.
 */
#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/units/motion/InstancePhysics.h"
#include "battle/units/roles/InstanceHero.h"
#include "battle/world/Draws.h"
#include "battle/world/map/PositionControler.h"
#include "battle/world/waves/FormationControler.h"
#include "battle/world/waves/RefreshControler.h"
#include "framework/services/LogsManager.h"

namespace cb {
namespace {

constexpr float gridStep = BattleFunc::formationGridRadio;
constexpr int monstersPerRing = 6;  ///< times the ring's number
constexpr float layoutUnit = 5;
constexpr int carnivalLayoutLead = 20000;

/// The "surroundType" of a layout.
enum Anchor { AtAppearPoint, OnCar, AheadOfCar, BesideCar };

/// A rectangle's width and height. The rows of a triangle and the rings of a circle are its x alone.
using Extent = glm::ivec2;
using SizeOf = int (*)(Extent);

int rectSize(Extent rect) {
    return rect.x * rect.y;
}

// Row n holds n monsters, so 4 rows hold 10.
int triangleSize(Extent triangle) {
    return triangle.x * (triangle.x + 1) / 2;
}

// The centre counts as the first ring, and ring n around it adds 6 * n: 1, 7, 19 for extents 1, 2,
// 3. Extents below 2 still count as one monster, so this size is never zero.
int circleSize(Extent circle) {
    return circle.x < 2 ? 1 : 1 + 3 * circle.x * (circle.x - 1);
}

// Negative configured values become 0, and the upper bound keeps the products in the size
// functions small.
Extent extentOf(const Json& params) {
    return glm::clamp(Extent(params[0].asInt(), params[1].asInt()), 0, maxMadeAtOnce + 1);
}

// Adds one to both sides at a time while the count still fills the next size: 2 x 3 with 13
// monsters becomes 3 x 4, since 4 x 5 would need 20. A shape that is already too big comes back
// unchanged, so callers must still compare its size with the count.
Extent grown(Extent shape, int count, SizeOf sizeOf) {
    while (count >= sizeOf(shape + 1)) shape += 1;
    return shape;
}

/// How many shapes of what extent a number of monsters makes, and how many monsters are left over.
struct Fit {
    Fit(Extent shape, int copies, int count, SizeOf sizeOf)
        : shape(shape), copies(copies), rest(count - copies * sizeOf(shape)) {}

    Extent shape;
    int copies;
    int rest;
};

/// A fixed shape is repeated. Any other grows, from its own extent or else from its smallest.
Fit fitShape(const FormationRuleData& rule, int count, SizeOf sizeOf) {
    Extent shape = extentOf(rule.GetGraphicParams());
    // For a fixed 2 x 3 and 14 monsters this gives 2 copies with 2 left over. A shape of size zero
    // gives no copies, which avoids the division and leaves the whole count to be scattered.
    if (rule.GetGraphicIsFixed()) return {shape, sizeOf(shape) > 0 ? count / sizeOf(shape) : 0, count, sizeOf};
    if (count < sizeOf(shape)) shape = extentOf(rule.GetGraphicMinParam());
    // At most one copy: a triangle with a minimum of 2 rows and 12 monsters grows to 4 rows, uses
    // 10 and leaves 2. If even the minimum is too big, there is no copy and the whole count is
    // left over.
    return {grown(shape, count, sizeOf), count >= sizeOf(shape) ? 1 : 0, count, sizeOf};
}

/// A circle shrinks to one ring less than its "min" says, but never to its centre alone.
Fit fitCircle(const FormationRuleData& rule, int count) {
    if (rule.GetGraphicIsFixed() || count >= circleSize(extentOf(rule.GetGraphicParams()))) {
        return fitShape(rule, count, circleSize);
    }
    // With a "min" of 3 and 10 monsters the search starts at 2 rings, which hold 7; 3 rings would
    // need 19, so 3 monsters are left over. Six monsters or fewer never form a circle here.
    const Extent circle = grown(extentOf(rule.GetGraphicMinParam()) - 1, count, circleSize);
    return {circle, count > monstersPerRing && count >= circleSize(circle) ? 1 : 0, count, circleSize};
}

// A quarter turn that keeps the length, so a grid step stays a grid step.
Vec2 leftOf(Vec2 direction) {
    return {-direction.y, direction.x};
}

float drawDistance(const std::vector<int>& range) {
    return static_cast<float>(drawBetween(elementOr(range, 0), elementOr(range, 1)));
}

}  // namespace

// Without a center, each copy draws its own appear point; a given one is used for every copy.
void RefreshControler::CreateMonsterByRect(SpawnPass& pass, const FormationRuleData& rule, int count,
                                           std::optional<Vec2> center) {
    const Fit fit = fitShape(rule, count, rectSize);
    for (int i = 0; i < fit.copies; ++i) createByRect(pass, fit.shape.x, fit.shape.y, center);
    createByRandom(pass, fit.rest);
}

void RefreshControler::CreateMonsterByTriang(SpawnPass& pass, const FormationRuleData& rule, int count) {
    const Fit fit = fitShape(rule, count, triangleSize);
    for (int i = 0; i < fit.copies; ++i) createByTriang(pass, fit.shape.x);
    createByRandom(pass, fit.rest);
}

void RefreshControler::CreateMonsterByCircle(SpawnPass& pass, const FormationRuleData& rule, int count) {
    const Fit fit = fitCircle(rule, count);
    for (int i = 0; i < fit.copies; ++i) createByCircle(pass, fit.shape.x);
    createByRandom(pass, fit.rest);
}

void RefreshControler::CreateMonsterByGraphic(SpawnPass& pass, const FormationRuleData& rule, int count) {
    const Json offsets =
        BattleFunc::instance().getCfgDatasByKey("LevelFormation", rule.GetGraphicParams()[0].asString(), "rects");
    // Whole layouts are placed while the count covers one: 12 monsters with 5 offsets make 2
    // layouts and leave 2 to scatter. The check for an empty table also prevents an endless loop,
    // since subtracting zero would never lower the count.
    for (; !offsets.empty() && count >= offsets.size(); count -= offsets.size()) {
        // Drawn whatever the anchor, so that the anchor does not change the draws that follow.
        const std::optional<Vec2> appearPoint = drawAppearPoint(pass);
        if (!appearPoint) return;
        // The value of GetGraphicIsRandom selects an Anchor here; it is not a yes or no.
        const Vec2 anchor = layoutAnchor(rule.GetGraphicIsRandom(), *appearPoint);
        for (const Json offset : offsets) place(pass, anchor + Vec2(offset[0].asInt(), offset[1].asInt()) * layoutUnit);
    }
    createByRandom(pass, count);
}

// Works in ground coordinates, so the car's z becomes the result's y. A heading of 120 gives a
// larger z for AheadOfCar but a smaller x for BesideCar. An unknown type falls back to the appear
// point.
Vec2 RefreshControler::layoutAnchor(int surroundType, Vec2 appearPoint) const {
    const InstanceHero& car = *controler->mainHero;
    const float heading = wrapDegrees(-car.currentLookAng);
    switch (surroundType) {
        case OnCar: return {car.pos.x, car.pos.z};
        case AheadOfCar: {
            const float lead =
                drawDistance(BattleFunc::battleFormationUpDownDis) + (isCarnival() ? carnivalLayoutLead : 0);
            return {car.pos.x, heading <= 180 ? car.pos.z + lead : car.pos.z - lead};
        }
        case BesideCar: {
            const float lead = drawDistance(BattleFunc::battleFormationLeftRightDis);
            return {heading >= 90 && heading <= 270 ? car.pos.x - lead : car.pos.x + lead, car.pos.z};
        }
        default: return appearPoint;
    }
}

void RefreshControler::createByRandom(SpawnPass& pass, int count) {
    for (int i = 0; i < count; ++i) {
        const std::optional<Vec2> point = drawAppearPoint(pass);
        if (!point) return;
        place(pass, *point);
    }
}

void RefreshControler::createByRect(SpawnPass& pass, int width, int height, std::optional<Vec2> center) {
    // A given center replaces only the position: a way is still drawn, so nothing is placed if
    // there is none or the battle has ended.
    if (!center) {
        center = drawAppearPoint(pass);
    } else if (!drawWay(pass)) {
        return;
    }
    if (!center) return;

    const Vec2 along = countNormalizeVec(*center);
    // Centres the grid on the point: 3 x 2 has its middle at (1, 0.5), so the steps run from -1 to
    // 1 along the line from the car and from -0.5 to 0.5 across it.
    const Vec2 middle = Vec2(width, height) / 2.0f - 0.5f;
    LogsManager::echo("normasizeX:", along.x, along.y);
    for (int i = 0; i < width * height; ++i) {
        const Vec2 steps = Vec2(Extent(i % width, i / width)) - middle;
        place(pass, *center + steps.x * along + steps.y * leftOf(along));
    }
}

void RefreshControler::createByTriang(SpawnPass& pass, int rows) {
    const std::optional<Vec2> tip = drawAppearPoint(pass);
    if (!tip) return;
    // The tip is the point furthest along the line from the car; later rows step back towards the
    // car. Row 2 sits at 1, 2 and 3 steps to the left.
    const Vec2 along = countNormalizeVec(*tip);
    for (int row = 0; row < rows; ++row) {
        const auto back = static_cast<float>(row);
        for (int i = 0; i <= row; ++i) {
            // Each row starts further to the same side, so the triangle leans.
            place(pass, *tip - back * along + (back / 2 + static_cast<float>(i)) * leftOf(along));
        }
    }
}

void RefreshControler::createByCircle(SpawnPass& pass, int rings) {
    const std::optional<Vec2> center = drawAppearPoint(pass);
    if (!center) return;
    place(pass, *center);
    // Ring 2 has 12 monsters 30 degrees apart. Ring 7 has 42 at 8 degrees, which covers 336 of the
    // 360.
    for (int ring = 1; ring < rings; ++ring) {
        const float radius = gridStep * static_cast<float>(ring);
        const int degreesApart = 360 / ring / monstersPerRing;  // whole, which leaves a gap from ring 7 on
        for (int i = 0; i < ring * monstersPerRing; ++i) {
            const float angle = static_cast<float>(i * degreesApart) * degreesToRadians;
            place(pass, *center + radius * Vec2(std::sin(angle), std::cos(angle)));
        }
    }
}

Vec2 RefreshControler::countNormalizeVec(Vec2 target) const {
    const PointExpand& car = controler->mainHero->pos;
    const Vec2 away = target - Vec2(car.x, car.z);
    const float distance = glm::length(away);
    // One grid step pointing away from the car. A target exactly on the car has no direction, so
    // +z is used instead of dividing by zero.
    return distance > 0 ? away * gridStep / distance : Vec2(0, gridStep);
}

std::optional<int> RefreshControler::drawWay(const SpawnPass& pass) {
    if (pass.battle.ended()) return std::nullopt;
    FormationControler& formation = *controler->formationControler;
    if (formation.hasWays()) return formation.getOneRandomAng(pass.placesStrays);
    LogsManager::errorTag("cfgError", "No monster can appear on a Level of mapType:", formation.blockType);
    return std::nullopt;
}

std::optional<Vec2> RefreshControler::drawAppearPoint(const SpawnPass& pass) {
    const std::optional<int> way = drawWay(pass);
    if (!way) return std::nullopt;
    const Vec2 point = controler->formationControler->getMonsterAppearPos(*way, pass.monster.id, pass.isBoss);
    // The battle is checked again after the position is worked out, so a point from an ended
    // battle is not used.
    return pass.battle.ended() ? std::nullopt : std::optional(point);
}

void RefreshControler::place(SpawnPass& pass, Vec2 point) {
    // Checked for each monster, because the shape loops that call this do not check between
    // placements.
    if (pass.battle.ended()) return;
    if (!pass.placesStrays) {
        pass.monster.x = point.x;
        pass.monster.z = point.y;
        createMonster(pass.monster);
    } else if (!pass.strays.empty()) {
        // Strays are taken from the front of the span, so each is moved once; surplus points are
        // ignored when none remain.
        InstanceLogical& stray = *pass.strays.front();
        pass.strays = pass.strays.subspan(1);
        PositionControler::placeBody(stray, Vec3(point / unitsPerWorldUnit, 0));
        stray.bindPhysics->isResetPosUse = false;
    }
}

}  // namespace cb
