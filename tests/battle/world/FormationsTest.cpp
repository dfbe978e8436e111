/*
 * Spawns one wave of a single formation rule and compares where the monsters stand with positions
 * worked out here independently. Each case writes its table rows, enters a battle with a fixed
 * seed and records the positions before any frame is stepped. Shapes come first in creation order,
 * so the checks take the leading points as whole rectangles, triangles, circles or layouts and
 * expect the rest to be scattered over the ring of appear points. The ring depends on the kind of
 * map and, on some, on where the car is, so it is rebuilt from the map last spawned on. Cases in a
 * loop leave the battle before the next one begins.
 */
#include <cmath>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/units/motion/InstancePhysics.h"
#include "battle/world/map/PositionControler.h"
#include "battle/world/waves/FormationControler.h"
#include "battle/world/waves/RefreshControler.h"

namespace cb {
namespace {

constexpr float gridStep = 3000;  // between the monsters of a rectangle, triangle or circle
// Room for float rounding, tiny beside the grid step of 3000, so a monster in a neighbour's place
// still fails.
constexpr float tolerance = 0.5f;

/// Where monsters may appear around a point, on one of the three kinds of map that have spawn ways.
struct Ring {
    int mapType = 3;
    // Along each axis the distance is min plus a draw times area, before the angle's cosine or
    // sine is applied.
    float minX = 0, areaX = 0, minZ = 0, areaZ = 0;
    float laneWidth = 0;  ///< of the vertical map: its wall distance less 3000, over 100 lanes

    /// Whether some whole-degree angle, or some lane, and one draw in [0, 1) put a monster at `point`.
    bool holds(Vec2 point, Vec2 car) const {
        if (mapType == BattleConst::blockMap_type_vertical) {
            // Lanes are counted from the left with lane 50 at x = 0. With a width of 570, lane 1
            // lies at -27930 and lane 100 at 28500; an x between two lanes is refused.
            const float lane = point.x / laneWidth + 50;
            // The depth is measured from the car and may lie on either side of it, while the lanes
            // stay fixed to the map.
            const float depth = std::abs(point.y - car.y);
            return std::abs(lane - std::round(lane)) < 1e-3f && lane >= 1 && lane <= 100 && depth >= minZ - tolerance &&
                   depth < minZ + areaZ + tolerance;
        }
        // Only the full map's ring follows the car; the rectangular one lies around the origin.
        const Vec2 center = mapType == BattleConst::blockMap_type_full ? car : Vec2();
        const Vec2 away = point - center;
        // The angle that was drawn is not known, so every whole degree is tried until one explains
        // both coordinates.
        for (int degrees = 0; degrees < 360; ++degrees) {
            const float angle = static_cast<float>(degrees) * pi / 180;
            const float cos = BattleFunc::GetMathCos(angle), sin = BattleFunc::GetMathSin(angle);
            // Solves offset = (min + draw * area) * trig for the draw. For example, with min
            // 69000, area 1000 and a cosine of 0.5, an offset of 34750 gives a draw of 0.5.
            const auto fits = [](float offset, float trig, float min, float area, float& draw) {
                // Near an axis the division would blow up rounding errors, so only the reach is
                // checked and the draw is left at -1, meaning unknown.
                if (std::abs(trig) < 0.05f) return std::abs(offset) <= std::abs(trig) * (min + area) + tolerance;
                draw = (offset / trig - min) / area;
                return draw > -1e-3f && draw < 1 + 1e-3f;
            };
            float drawX = -1, drawZ = -1;
            if (!fits(away.x, cos, minX, areaX, drawX) || !fits(away.y, sin, minZ, areaZ, drawZ)) continue;
            // Both axes share one draw, so the two solutions must agree. Where one is unknown, the
            // other axis decides alone.
            if (drawX < 0 || drawZ < 0 || std::abs(drawX - drawZ) < 1e-3f) return true;
        }
        return false;
    }
};

/// One wave of one formation rule, on a map of each kind with spawn ways. Monsters are read where they were created.
class FormationsTest : public BattleFixture, public testing::WithParamInterface<int> {
protected:
    // The vertical map's lanes follow from this: (60000 - 3000) / 100 = 570 each. The level row
    // and the expected ring both read these sizes, so they can't drift apart.
    static constexpr float wallDistance = 60000;  // of the vertical map
    static constexpr float rectWidth = 144000, rectHeight = 90000;

    void SetUp() override {
        BattleFixture::SetUp();
        // Layout 1 has three places, the first at the appear point itself; layout 2 has none.
        setRows("LevelFormation", R"({"1": {"rects": [[0, 0], [1000, 0], [0, 1000]]}, "2": {"rects": []}})");
    }

    /// Plays a level whose one wave spawns `count` monsters of the shape `graphic` (a "FormationGraphic" row).
    void spawn(std::string_view graphic, int count, int mapType = -1, std::string_view wave = "{}") {
        setLevelRows(graphic, count, mapType, wave);
        // The car starts away from the origin, so a ring around the car can't pass for one around
        // the map's centre. The seed is the same for every spawn.
        enterBattle(R"({"levelId": 4, "rogueData": {"seed": 4242}, "xpos": 20000, "zpos": 10000})");
        points.clear();
        for (const InstanceLogical* monster : battle().campArr_2) points.emplace_back(monster->pos.x, monster->pos.z);
    }

    void setLevelRows(std::string_view graphic, int count, int mapType, std::string_view wave = "{}") {
        // Zero is a map type too, so only a negative value asks for the test's parameter. Tests
        // without a parameter must name a map, since GetParam() fails there.
        _mapType = mapType >= 0 ? mapType : GetParam();
        mapType = _mapType;
        // Rows merge into those there, so the last case's columns go first.
        setRows("FormationGraphic",
                R"({"7": {"type": null, "params": null, "isfixed": null, "min": null, "surroundType": null}})");
        setRows("FormationGraphic", Json::object({{"7", Json::parse(graphic)}}).dump());
        // The rule lists graphic 7 alone, so the shape under test is the one drawn, and initNum
        // sets how many monsters it gets.
        setRows("FormationRule",
                fmt::format(R"({{"601": {{"lists": [7], "random": [], "initNum": {}, "monsterId": 2001}}}})", count));
        const Json row = Json::parse(R"({"waveType": 0, "time": 0, "endTime": 100, "formationInfo": [[601]],
                                         "monsAttrs": ["9000"], "bossAttr": "9000", "drop": []})");
        // The caller's columns go over the plain wave. `row` itself is stored below, so the merge
        // has to change it in place.
        TableUtils::deepMerge(row, Json::parse(wave));
        setRows("LevelWave", Json::object({{"30", Json::object({{"1", row}})}}).dump());
        const Json mapRow =
            mapType == BattleConst::blockMap_type_rect         ? Json::array({0, rectWidth, rectHeight, "map_test"})
            : mapType == BattleConst::blockMap_type_vertical   ? Json::array({2, wallDistance, "map_test"})
            : mapType == BattleConst::blockMap_type_horizontal ? Json::array({1, rectHeight, "map_test"})
                                                               : Json::array({3, "map_test"});
        setRows("Level",
                Json::object({{"1", Json::object({{"4", Json::object({{"levelWave", "30"}, {"mapType", mapRow}})}})}})
                    .dump());
    }

    Vec2 carPoint() const { return {car().pos.x, car().pos.z}; }

    // For the rectangular map the ring starts 3000 inside the walls: 144000 / 2 - 3000 = 69000
    // along x and 90000 / 2 - 3000 = 42000 along z, each with 1000 to vary.
    Ring ring() const {
        const int mapType = _mapType;
        switch (mapType) {
            case BattleConst::blockMap_type_rect:
                return {mapType, rectWidth / 2 - 3000, 1000, rectHeight / 2 - 3000, 1000};
            case BattleConst::blockMap_type_vertical:
                return {
                    mapType, 0, 0, BattleFunc::refreshMinZPos, BattleFunc::refreshZArea, (wallDistance - 3000) / 100};
            default:
                return {mapType, BattleFunc::refreshMinXPos, BattleFunc::refreshXArea, BattleFunc::refreshMinZPos,
                        BattleFunc::refreshZArea};
        }
    }

    /// How many of the points from `first` on lie each on the ring by themselves.
    int scatteredFrom(size_t first) const {
        // A point off the ring isn't reported by itself; it makes the count fall short of what the
        // test expects. With `first` at the end the count is 0.
        int count = 0;
        for (size_t i = first; i < points.size(); ++i) count += ring().holds(points[i], carPoint()) ? 1 : 0;
        return count;
    }

    /// The grid step from the car towards `center`, and the one to its left.
    std::pair<Vec2, Vec2> steps(Vec2 center) const {
        // `center` must differ from the car's point, as a zero vector has no direction to
        // normalize. A step of (3000, 0) along gives (0, 3000) to the left.
        const Vec2 along = glm::normalize(center - carPoint()) * gridStep;
        return {along, {-along.y, along.x}};
    }

    /// Whether points [first, first + w * h) stand in rows of w along the line from the car, centred on the ring.
    ::testing::AssertionResult isRectangle(size_t first, int w, int h) const {
        if (points.size() < first + w * h) return ::testing::AssertionFailure() << "too few monsters";
        // The centre isn't among the points, so it is taken as their mean; the offsets of a full
        // rectangle cancel out.
        Vec2 center{};
        for (int i = 0; i < w * h; ++i) center += points[first + i] / static_cast<float>(w * h);
        if (!ring().holds(center, carPoint())) return ::testing::AssertionFailure() << "centre off the ring";
        const auto [along, left] = steps(center);
        for (int i = 0; i < w * h; ++i) {
            // Places are counted from the middle. In a 2 by 3 rectangle, monster 0 stands half a
            // step nearer the car (1500) and one whole step (3000) against the left direction.
            const Vec2 expected = center + (static_cast<float>(i % w) - (static_cast<float>(w) / 2 - 0.5f)) * along +
                                  (static_cast<float>(i / w) - (static_cast<float>(h) / 2 - 0.5f)) * left;
            if (glm::distance(points[first + i], expected) > tolerance) {
                return ::testing::AssertionFailure() << "monster " << i << " off its place";
            }
        }
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult isTriangle(size_t first, int rows) const {
        // The tip is the first monster created and the farthest from the car. at() throws when
        // there is none, which fails the test instead of reading past the end.
        const Vec2 tip = points.at(first);
        if (!ring().holds(tip, carPoint())) return ::testing::AssertionFailure() << "tip off the ring";
        const auto [along, left] = steps(tip);
        size_t at = first;
        for (int row = 0; row < rows; ++row) {
            for (int j = 0; j <= row; ++j, ++at) {
                const auto back = static_cast<float>(row);
                // Each row lies one step nearer the car and starts half a step further left. Row 2
                // is 6000 back with its monsters 3000, 6000 and 9000 to the left, so the shape
                // leans instead of being centred.
                const Vec2 expected = tip - back * along + (back / 2 + static_cast<float>(j)) * left;
                if (at >= points.size() || glm::distance(points[at], expected) > tolerance) {
                    return ::testing::AssertionFailure() << "row " << row << " monster " << j << " off its place";
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult isCircle(size_t first, int rings) const {
        const Vec2 center = points.at(first);
        if (!ring().holds(center, carPoint())) return ::testing::AssertionFailure() << "centre off the ring";
        size_t at = first + 1;
        // The centre counts as the first ring, so `rings` of 3 means a centre with circles of 6
        // and 12 around it, 19 monsters in all.
        for (int ring = 1; ring < rings; ++ring) {
            // Whole degrees: 60 on the first circle, 30 on the second, 20 on the third. The
            // division is exact up to the sixth circle, the largest used here.
            const int degreesApart = 360 / ring / 6;
            for (int j = 0; j < 6 * ring; ++j, ++at) {
                // Angles start at +z and turn towards +x, hence the sine for x and the cosine for
                // z.
                const double angle = j * degreesApart * std::numbers::pi / 180;
                const Vec2 expected =
                    center + gridStep * static_cast<float>(ring) * Vec2(std::sin(angle), std::cos(angle));
                if (at >= points.size() || glm::distance(points[at], expected) > tolerance) {
                    return ::testing::AssertionFailure() << "ring " << ring << " monster " << j << " off its place";
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    // In creation order, which the shape checks rely on when they index into it.
    std::vector<Vec2> points;

private:
    // Kept from the last setLevelRows call, so ring() judges by the map actually played, even
    // where a test overrides its parameter.
    int _mapType = BattleConst::blockMap_type_full;
};

// The horizontal map is left out because it has no spawn ways; a test further down covers it.
INSTANTIATE_TEST_SUITE_P(MapTypes, FormationsTest,
                         testing::Values(BattleConst::blockMap_type_rect, BattleConst::blockMap_type_vertical,
                                         BattleConst::blockMap_type_full));

TEST_P(FormationsTest, ScatteredMonstersEachStandOnTheRing) {
    spawn(R"({"type": 1})", 12);
    ASSERT_EQ(points.size(), 12u);
    EXPECT_EQ(scatteredFrom(0), 12);
}

TEST_P(FormationsTest, RectanglesGrowOrRepeatAndScatterTheRest) {
    struct Case {
        const char* graphic;
        int count;
        int width, height, copies;
    };
    // Unless fixed, both sides grow by one while the count allows: 2 by 2 becomes 3 by 3 for 9
    // monsters, and a minimum of 1 by 2 becomes 2 by 3 for 7, as 3 by 4 would need 12. Fixed ones
    // repeat instead, so 9 monsters make two squares and one stray. A minimum that is too large,
    // or a side of 0, scatters everyone.
    for (const Case& c : std::vector<Case>{{R"({"type": 2, "params": [2, 3]})", 10, 2, 3, 1},
                                           {R"({"type": 2, "params": [2, 3], "isfixed": 1})", 10, 2, 3, 1},
                                           {R"({"type": 2, "params": [2, 2]})", 9, 3, 3, 1},
                                           {R"({"type": 2, "params": [2, 2], "isfixed": 1})", 9, 2, 2, 2},
                                           {R"({"type": 2, "params": [4, 4], "min": [1, 2]})", 7, 2, 3, 1},
                                           {R"({"type": 2, "params": [4, 4], "min": [3, 3]})", 7, 0, 0, 0},
                                           {R"({"type": 2, "params": [0, 3], "isfixed": 1})", 4, 0, 0, 0}}) {
        // The inner brackets make a std::string first; two C strings can't be added.
        SCOPED_TRACE(c.graphic + (" with " + std::to_string(c.count)));
        spawn(c.graphic, c.count);
        ASSERT_EQ(points.size(), static_cast<size_t>(c.count));
        const size_t size = c.width * c.height;
        for (int copy = 0; copy < c.copies; ++copy) EXPECT_TRUE(isRectangle(copy * size, c.width, c.height));
        EXPECT_EQ(scatteredFrom(c.copies * size), c.count - static_cast<int>(c.copies * size));
        battle().exitBattle();
    }
}

TEST_P(FormationsTest, TrianglesWidenTowardsTheCarAndLeanToOneSide) {
    struct Case {
        const char* graphic;
        int count;
        int rows, copies;
    };
    // A triangle of n rows takes n * (n + 1) / 2 monsters. Thus 14 still make 4 rows with 4 left
    // over, 15 make 5 rows, and 5 make only 2 rows, since 3 would take 6.
    for (const Case& c : std::vector<Case>{{R"({"type": 3, "params": [4]})", 10, 4, 1},
                                           {R"({"type": 3, "params": [4]})", 14, 4, 1},
                                           {R"({"type": 3, "params": [4]})", 15, 5, 1},
                                           {R"({"type": 3, "params": [2], "isfixed": 1})", 7, 2, 2},
                                           {R"({"type": 3, "params": [4], "min": [2]})", 5, 2, 1}}) {
        SCOPED_TRACE(c.graphic + (" with " + std::to_string(c.count)));
        spawn(c.graphic, c.count);
        ASSERT_EQ(points.size(), static_cast<size_t>(c.count));
        const size_t size = c.rows * (c.rows + 1) / 2;
        for (int copy = 0; copy < c.copies; ++copy) EXPECT_TRUE(isTriangle(copy * size, c.rows));
        EXPECT_EQ(scatteredFrom(c.copies * size), c.count - static_cast<int>(c.copies * size));
        battle().exitBattle();
    }
}

TEST_P(FormationsTest, CirclesHoldWholeRingsOnly) {
    struct Case {
        const char* graphic;
        int count;
        int rings, copies;
    };
    // Rings of 2, 3, 5 and 7 take 7, 19, 61 and 127 monsters. So 20 fill 3 rings with one left
    // over, or two fixed circles of 2 rings with six left over, and 5 can't fill even the minimum
    // of 2.
    for (const Case& c : std::vector<Case>{{R"({"type": 4, "params": [2]})", 20, 3, 1},
                                           {R"({"type": 4, "params": [2], "isfixed": 1})", 20, 2, 2},
                                           {R"({"type": 4, "params": [5], "min": [2]})", 20, 3, 1},
                                           {R"({"type": 4, "params": [5], "min": [5]})", 20, 0, 0},
                                           {R"({"type": 4, "params": [5], "min": [2]})", 5, 0, 0},
                                           {R"({"type": 4, "params": [7]})", 127, 7, 1}}) {
        SCOPED_TRACE(c.graphic + (" with " + std::to_string(c.count)));
        spawn(c.graphic, c.count);
        ASSERT_EQ(points.size(), static_cast<size_t>(c.count));
        const size_t size = c.rings < 2 ? 1 : 1 + 3 * c.rings * (c.rings - 1);
        for (int copy = 0; copy < c.copies; ++copy) EXPECT_TRUE(isCircle(copy * size, c.rings));
        EXPECT_EQ(scatteredFrom(c.copies * size), c.count - static_cast<int>(c.copies * size));
        battle().exitBattle();
    }
}

TEST_P(FormationsTest, LayoutsCopyTheirOffsetsAroundTheAppearPoint) {
    spawn(R"({"type": 9, "params": [1]})", 7);
    ASSERT_EQ(points.size(), 7u);
    // Seven monsters make two copies of three, starting at points 0 and 3, with one left to
    // scatter. The layout's offsets of 1000 come out as 5000 on the map.
    for (const size_t copy : {0, 3}) {
        EXPECT_TRUE(ring().holds(points[copy], carPoint()));
        EXPECT_NEAR(points[copy + 1].x - points[copy].x, 5000, tolerance);
        EXPECT_NEAR(points[copy + 1].y, points[copy].y, tolerance);
        EXPECT_NEAR(points[copy + 2].x, points[copy].x, tolerance);
        EXPECT_NEAR(points[copy + 2].y - points[copy].y, 5000, tolerance);
    }
    EXPECT_EQ(scatteredFrom(6), 1);
    battle().exitBattle();

    spawn(R"({"type": 9, "params": [2]})", 3);  // a layout without offsets scatters them all
    EXPECT_EQ(scatteredFrom(0), 3);
}

TEST_P(FormationsTest, ASeedSpawnsTheSamePatternAgain) {
    spawn(R"({"type": 2, "params": [2, 2]})", 6);
    // A copy, because the next spawn clears `points`. The positions must then match exactly,
    // without tolerance.
    const std::vector<Vec2> first = points;
    battle().exitBattle();
    spawn(R"({"type": 2, "params": [2, 2]})", 6);
    EXPECT_EQ(points, first);
}

TEST_P(FormationsTest, EveryMonsterOfABossWaveStandsAtTheBossCentre) {
    spawn(R"({"type": 2, "params": [2, 2]})", 4, -1, R"({"waveType": 2, "elite": [[2001]]})");
    const Vec2 center = battle().posControler->bossCenter;
    ASSERT_EQ(points, std::vector<Vec2>{center});  // the elite, at once
    // The four ordinary monsters come later than the elite. The wait ends once all are there, so
    // the exact comparison sees them before they have moved off.
    ASSERT_TRUE(stepUntil([&] { return battle().campArr_2.size() == 5; }, 200));
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(battle().campArr_2[i]->pos.x, center.x);
        EXPECT_EQ(battle().campArr_2[i]->pos.z, center.y);
    }
}

using LayoutAnchorTest = FormationsTest;

TEST_F(LayoutAnchorTest, ALayoutMayStandOnOrAheadOfTheCar) {
    spawn(R"({"type": 9, "params": [1], "surroundType": 1})", 3, BattleConst::blockMap_type_full);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0], carPoint());
    EXPECT_EQ(points[2], carPoint() + Vec2(0, 5000));
    battle().exitBattle();

    // The car faces angle 0 at the start: ahead is +z, by 60000 to 80000.
    spawn(R"({"type": 9, "params": [1], "surroundType": 2})", 3, BattleConst::blockMap_type_full);
    EXPECT_EQ(points[0].x, carPoint().x);
    EXPECT_GE(points[0].y - carPoint().y, 60000);
    EXPECT_LT(points[0].y - carPoint().y, 80000);
    battle().exitBattle();

    // This anchor lies to the side: 40000 to 50000 towards +x, level with the car in z.
    spawn(R"({"type": 9, "params": [1], "surroundType": 3})", 3, BattleConst::blockMap_type_full);
    EXPECT_GE(points[0].x - carPoint().x, 40000);
    EXPECT_LT(points[0].x - carPoint().x, 50000);
    EXPECT_EQ(points[0].y, carPoint().y);
}

TEST_F(LayoutAnchorTest, WhatCannotBeDrawnFromSpawnsNothingAndSaysSo) {
    for (const char* rule : {R"({"lists": [], "random": []})", R"({"lists": [0], "random": []})"}) {
        SCOPED_TRACE(rule);
        // The rule has to be replaced after these rows, which list graphic 7, and before the
        // battle is entered; spawn() would do both in one go.
        setLevelRows(R"({"type": 1})", 3, BattleConst::blockMap_type_full);
        setRows("FormationRule", fmt::format(R"({{"601": {}}})", rule));
        enterBattle(R"({"levelId": 4})");
        EXPECT_TRUE(battle().campArr_2.empty());
        EXPECT_EQ(takeErrors().size(), 1u);
        battle().exitBattle();
    }

    spawn(R"({"type": 1})", 3, BattleConst::blockMap_type_horizontal);
    EXPECT_TRUE(points.empty());
    EXPECT_FALSE(takeErrors().empty());
    battle().exitBattle();

    // With no ordinary monsters asked for, the single point can only come from the second elite.
    spawn(R"({"type": 1})", 0, BattleConst::blockMap_type_full, R"({"elite": [[], [2001]]})");
    EXPECT_EQ(points.size(), 1u);  // the empty elite is left out
    EXPECT_EQ(takeErrors().size(), 1u);
}

TEST_F(LayoutAnchorTest, AFormationCentredOnTheCarStillHasItsPlaces) {
    // A count of 0 gives a running battle with no monsters, so the two made below are the only
    // ones.
    spawn(R"({"type": 1})", 0, BattleConst::blockMap_type_full);
    FormationRuleData rule;
    setRows("FormationGraphic", R"({"7": {"type": 2, "params": [2, 1]}})");
    rule.SetData(1, 601, &battle());
    ASSERT_TRUE(rule.RefreshGraphicId());
    SpawnPass pass(battle().ticket());
    pass.monster.id = monsterId;
    pass.monster.attrId = noBonusAttrId;
    pass.monster.lifeType = BattleConst::LIFE_MONSTER;
    // The centre is the car's own point, so there is no direction to line the rectangle up with;
    // normalizing the zero vector would give NaN positions. The two must still stand one grid step
    // apart.
    battle().refreshControler->CreateMonsterByRect(pass, rule, 2, carPoint());
    ASSERT_EQ(battle().campArr_2.size(), 2u);
    for (const InstanceLogical* monster : battle().campArr_2) {
        EXPECT_TRUE(std::isfinite(monster->pos.x) && std::isfinite(monster->pos.z));
    }
    const InstanceLogical &a = *battle().campArr_2[0], &b = *battle().campArr_2[1];
    EXPECT_NEAR(glm::distance(Vec2(a.pos.x, a.pos.z), Vec2(b.pos.x, b.pos.z)), gridStep, tolerance);
}

TEST_F(LayoutAnchorTest, AStrayWithoutARuleComesBackScattered) {
    spawn(R"({"type": 1})", 0, BattleConst::blockMap_type_full);
    InstanceLogical& stray = spawnMonster(500000, 0);  // as a summon would, of no rule
    // The flag marks the monster as waiting to be moved; it must be cleared again once the stray
    // is back on the ring around the car.
    stray.bindPhysics->isResetPosUse = true;
    battle().refreshControler->AddModifyPosMonster(&stray);
    step(120);
    EXPECT_FALSE(stray.bindPhysics->isResetPosUse);
    EXPECT_TRUE(ring().holds({stray.pos.x, stray.pos.z}, carPoint()));
}

}  // namespace
}  // namespace cb
