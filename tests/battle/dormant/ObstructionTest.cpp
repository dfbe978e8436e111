/*
 * Checks obstacles on the battle grid: how hits break them, which cells they raise, how they block
 * a unit's step or path, and how their data is loaded. The fixture resets the loader's static
 * state, enters a battle and then fills the grid by hand, so every test starts from known cells.
 * Areas live in the grid's own list as well as in the cell heights, and breaking an obstacle has
 * to clear the cells it raised. Positions are in battle units, 10000 to a cell. Tests of the
 * loader use a second fixture that adds the asset file, as the first one has none.
 */
#include <gmock/gmock.h>

#include "battle/BattleFixture.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/units/effects/InstanceEffect.h"
#include "battle/units/field/BattleObstructionTool.h"
#include "battle/units/field/InstanceObstruction.h"
#include "battle/world/grid/BattleGridControler.h"
#include "battle/world/map/BattleLayerControler.h"

namespace cb {
namespace {

using testing::ElementsAre;

/// Obstacles on a battle grid of 5 x 5 cells around the origin, whose middle 3 x 3 an obstacle raises to 500.
class ObstructionTest : public BattleFixture {
protected:
    // The look of the hit effect. PlayHitEffect needs this model for the effect test to find a
    // view on the effect.
    void addOwnContent() override { addModel("Effect", "effect_shouji_qiang", R"({"children": [{"name": "model"}]})"); }

    void SetUp() override {
        BattleFixture::SetUp();
        // Loaded once a run: a test that ran before in this process must not have loaded it for this one.
        BattleObstructionTool::isInit = false;
        BattleObstructionTool::battleObsData.reset();
        // The groups are static like the flag, so land entries from an earlier test would
        // otherwise be counted in this one.
        BattleObstructionTool::dics.clear();
        enterBattle();
        step();
        // Filled after entering the battle: 25 flat cells, from -2 to 2 each way, stored under the
        // key made from both indexes.
        for (int x = -2; x <= 2; ++x) {
            for (int z = -2; z <= 2; ++z) grid().allGridInfo[BattleFunc::getKeyByPos(x, z)] = PathGridData(x, z);
        }
    }

    BattleGridControler& grid() const { return *battle().gridControler; }
    // Throws if the cell is not in the grid, so a wrong index ends the test instead of adding a
    // cell.
    int heightAt(int x, int z) const { return grid().allGridInfo.at(BattleFunc::getKeyByPos(x, z)).gridHeight; }
    int raisedCells() const {
        int count = 0;
        for (const auto& [key, cell] : grid().allGridInfo) count += cell.gridHeight != 0;
        return count;
    }

    /// Breaks after `count` counted hits; any hit counts when it `isDamage`.
    InstanceObstruction& place(bool isDamage, int count) {
        InstanceObstruction* obstacle = battle().objControler->createInstance<InstanceObstruction>(
            {.data = Json::object({{"id", "rock"}}), .cacheId = "test_rock"});
        if (!obstacle) throw std::runtime_error("no obstacle");
        obstacle->SetDamageData(isDamage, count, BlockType::Hurt, ObstructionType::Obstracle, 7, 40);
        // The obstacle must hold the same area that goes into the grid, because it frees its cells
        // by this area when it breaks. A half size of 10000 around the origin covers cells -1 to 1
        // each way, 9 in all.
        obstacle->obstracleData = {BattleGridControler::Rectangle, 0, 0, 0, 10000, 500, 10000};
        grid().insertBlockArea(0, 0, 0, 10000, 500, 10000);
        return *obstacle;
    }
};

// Each case gives the hits in order and says which of them count. A hit counts if it hurts or is a
// sprint, or if the obstacle is one that any hit damages.
TEST_F(ObstructionTest, CountedHitsBreakAnObstacleAndFreeItsCells) {
    struct Hit {
        bool isHurt, isSprint;
    };
    struct Case {
        const char* what;
        bool isDamage;
        int count;
        std::vector<Hit> hits;
        std::vector<bool> counted;
        bool breaks;
    };
    const Hit plain{false, false}, hurting{true, false}, sprinting{false, true};
    for (const Case& c : {
             Case{"plain hits on a sturdy one", false, 3, {plain, plain, plain}, {false, false, false}, false},
             Case{
                 "three hurting hits", false, 3, {hurting, plain, sprinting, hurting}, {true, false, true, true}, true},
             Case{"plain hits on a brittle one", true, 2, {plain, plain}, {true, true}, true},
             Case{"a count of one", false, 1, {sprinting}, {true}, true},
             Case{"a count of nought", false, 0, {hurting}, {true}, true},
         }) {
        SCOPED_TRACE(c.what);
        InstanceObstruction& obstacle = place(c.isDamage, c.count);
        // Each round uses the same cache id, so an obstacle that comes back from the pool must
        // start counting from 0 again.
        EXPECT_EQ(obstacle.currentDamageCount, 0);
        EXPECT_EQ(raisedCells(), 9);
        EXPECT_EQ(heightAt(1, -1), 500);
        for (size_t i = 0; i < c.hits.size(); ++i) {
            // The return value says whether the hit counted, not whether the obstacle broke.
            EXPECT_EQ(obstacle.hitDamage(&car(), c.hits[i].isHurt, c.hits[i].isSprint), c.counted[i]) << i;
            // Before the last hit the obstacle must still be in use, so breaking one hit too soon
            // fails here.
            if (i + 1 < c.hits.size()) {
                EXPECT_TRUE(obstacle.checkIsUsing()) << "broken early, at " << i;
            }
        }
        EXPECT_EQ(obstacle.checkIsUsing(), !c.breaks);
        EXPECT_EQ(raisedCells(), c.breaks ? 0 : 9);
        // Breaking has already freed the cells. An obstacle that held still has its area in the
        // grid, which must go before the next round counts raised cells.
        if (!c.breaks) grid().RemoveBlockArea(obstacle.obstracleData);
        battle().objControler->destroyObstracle(&obstacle);
    }
}

TEST_F(ObstructionTest, AnAreaRemovedTwiceIsGoneOnceAndTheGridIsEmptiedAtTheEnd) {
    grid().insertBlockArea(0, 0, 0, 10000, 500, 10000);
    // Half sizes of 0 still cover the cell that holds the centre: 20000 / 10000 is index 2 on both
    // axes.
    grid().insertBlockArea(20000, 0, 20000, 0, 900, 0);  // one corner cell
    EXPECT_EQ(raisedCells(), 10);
    EXPECT_EQ(heightAt(2, 2), 900);
    // The area is found by its values: this one is built anew and is not the object that was
    // inserted. The 9 middle cells drop and the corner stays.
    grid().RemoveBlockArea({BattleGridControler::Rectangle, 0, 0, 0, 10000, 500, 10000});
    EXPECT_EQ(raisedCells(), 1);
    // Removing what is no longer listed lowers its cells all the same.
    grid().RemoveBlockArea({BattleGridControler::Rectangle, 20000, 0, 20000, 0, 900, 0});
    grid().RemoveBlockArea({BattleGridControler::Rectangle, 20000, 0, 20000, 0, 900, 0});
    EXPECT_EQ(raisedCells(), 0);

    // Leaving the battle drops the cells themselves, not just their heights.
    grid().onExitBattle();
    EXPECT_TRUE(grid().allGridInfo.empty());
}

TEST_F(ObstructionTest, AHitEffectShowsWhereTheObstacleWasHitForHalfASecond) {
    // The hit takes the effect that was pooled last.
    InstanceEffect* effect =
        battle().objControler->createEffect(Json::object({{"id", "effect_shouji_qiang"}, {"index", "0"}}));
    ASSERT_TRUE(effect);
    // Sent back to the pool at once. The pointer is kept, so the test can watch the same object
    // when the hit takes it out again.
    battle().objControler->destoryEffect(effect);
    ASSERT_FALSE(effect->checkIsUsing());

    // The hit point is in scene units, and the effect stands in battle units: 1.5 becomes 15000
    // and 2 becomes 20000.
    place(false, 3).PlayHitEffect({1.5f, 0, 2});
    ASSERT_TRUE(effect->checkIsUsing());
    EXPECT_EQ(effect->pos.x, 15000);
    EXPECT_EQ(effect->pos.z, 20000);
    EXPECT_EQ(effect->_myView->__cobject->parent(), battle().layerControler->a22->__cobject.get());
    // Still shown after 29 steps and gone after 31, which brackets half a second at about 60 steps
    // a second.
    step(29);
    EXPECT_TRUE(effect->checkIsUsing());
    step(2);
    EXPECT_FALSE(effect->checkIsUsing());
}

// The boxes have sides of 12000: 36000 gives three across, centred on -12000, 0 and 12000, and
// 24000 gives two deep, centred on -6000 and 6000. Their order goes round the outline: left to
// right along the near row, then right to left along the far one.
TEST_F(ObstructionTest, ACastleIsCutIntoSquareHitBoxesAlongItsOutline) {
    using Box = BattleGridControler::HitBox;
    // Three boxes across and two deep, too tall for the boxes: 36000 x 24000 at height 20000.
    EXPECT_THAT(
        grid().cutCastleHit("castle", Json::parse("[0, 0, 0, 36000, 20000, 24000]")),
        ElementsAre(Box{-12000, 0, -6000, 12000, 10000, 12000, -6000, -6000},
                    Box{0, 0, -6000, 12000, 10000, 12000, 0, -6000},
                    Box{12000, 0, -6000, 12000, 10000, 12000, 6000, -6000},
                    Box{12000, 0, 6000, 12000, 10000, 12000, 6000, 6000}, Box{0, 0, 6000, 12000, 10000, 12000, 0, 6000},
                    Box{-12000, 0, 6000, 12000, 10000, 12000, -6000, 6000}));
    // A footprint of 12000 x 12000 is already one box, so it stays uncut, at its own position and
    // with its height of 15000.
    EXPECT_THAT(grid().cutCastleHit("hut", Json::parse("[1000, 50, 2000, 12000, 15000, 12000]")),
                ElementsAre(Box{1000, 50, 2000, 12000, 15000, 12000, -6000, -6000}));
}

TEST_F(ObstructionTest, AUnitInsideACircleIsShownTheWayOutAndOneOnItsEdgeIsNotInside) {
    InstanceLogical& unit = spawnMonster(0, 0);
    const BattleGridControler::BlockArea circle = {BattleGridControler::Circle, 30000, 0, 40000, 50000, 100, 0};
    // The result carries two values: x is the angle of the way out and y is the block result.
    PointExpand outp;
    unit.pos = {0, 0, 0};
    // 50000 from the centre: on the edge, and the next step stays out.
    EXPECT_FALSE(grid().checkCircleBlock(unit, circle, {-10, 0, 0}, outp));
    // 30000 from the centre at (30000, 40000), well within the radius of 50000. The way out is the
    // direction from the centre to the unit: 0 across and -30000 in depth.
    unit.pos = {30000, 0, 10000};
    ASSERT_TRUE(grid().checkCircleBlock(unit, circle, {30000, 0, 10000}, outp));
    EXPECT_EQ(outp.y, BattleConst::block_result_inblock);
    EXPECT_NEAR(outp.x, std::atan2(-30000.0f, 0.0f), 1e-6f) << "straight away from the centre";
}

// Two calls are compared. checkRectBlock also tells that the next step would enter the area, while
// findNearCanWalkPos reports an area only if the unit is already in it.
TEST_F(ObstructionTest, ARectangleBlocksWithinTheUnitsReachAndOnlyWhatItIsInIsReported) {
    InstanceLogical& unit = spawnMonster(0, 0);
    // The unit's box widens the rectangle: half its size plus the unit's check box gives the
    // distance at which it blocks.
    const float reach = 5000 + unit.checkBoxSize.x;
    // Inserted for findNearCanWalkPos, which is not handed an area and searches the grid's list.
    // The copy below goes straight to checkRectBlock.
    grid().insertBlockArea(0, 0, 20000, 5000, 100, 5000);
    const BattleGridControler::BlockArea rect = {BattleGridControler::Rectangle, 0, 0, 20000, 5000, 100, 5000};
    const PointExpand inside{0, 0, 20000 - reach + 1};
    // An angle no case here would produce, so that a write to it can be noticed.
    PointExpand outp{0.25f, 0, 0};

    unit.pos = {0, 0, 20000 - reach};  // on the edge of its reach
    // The next position lies one unit inside, but a standing unit does not take that step, so only
    // the moving state is blocked.
    unit._myState = BattleConst::state_stand;
    EXPECT_FALSE(grid().checkRectBlock(unit, rect, inside, outp));
    unit._myState = BattleConst::state_move;
    ASSERT_TRUE(grid().checkRectBlock(unit, rect, inside, outp));
    EXPECT_EQ(outp.y, BattleConst::block_result_willblock);
    EXPECT_EQ(outp.x, 0.25f);  // the angle is left as it was
    grid().findNearCanWalkPos(unit, inside, inside, outp);
    EXPECT_EQ(outp.y, BattleConst::block_result_none);  // about to enter is not kept

    unit.pos = inside;
    grid().findNearCanWalkPos(unit, inside, inside, outp);
    EXPECT_EQ(outp.y, BattleConst::block_result_inblock);
    EXPECT_NEAR(outp.x, std::atan2(-(reach - 1), 0.0f), 1e-6f);
    // The area runs from 0 to a height of 100, so at 101 the unit is over it, though its x and z
    // still lie inside.
    unit.pos.y = 101;  // above the area
    grid().findNearCanWalkPos(unit, inside, inside, outp);
    EXPECT_EQ(outp.y, BattleConst::block_result_none);
}

// Starting from the centre of the enemy's cell, each try goes 50000 further: -5000 - 50000 =
// -55000.
TEST_F(ObstructionTest, TheFreePointAheadIsFiveCellsAtATimeBesideEveryArea) {
    InstanceLogical& enemy = spawnMonster(0, 0);
    enemy.pos = {0, 0, 0};
    // An enemy looks backwards in depth; cell 0 has its centre at -5000.
    PointExpand ahead = grid().FindForwardNearPoint(enemy);
    EXPECT_EQ(Vec2(ahead.x, ahead.z), Vec2(-5000, -55000));
    grid().insertBlockArea(0, 0, 0, 5000, 100, 5000);  // reaches -5000 across: in the way at every try
    ahead = grid().FindForwardNearPoint(enemy);
    // The tries go to -55000, -105000, -155000 and -205000. All are far beyond the area in depth,
    // so its width alone rules them out. The search then stops and returns the last point,
    // although that is still not free.
    EXPECT_EQ(Vec2(ahead.x, ahead.z), Vec2(-5000, -205000));
}

// A key is x * 100000 + z. Above 2^24 a float cannot hold every whole number, so a search that
// kept keys as floats would take the blocked cell and the end for the same cell.
TEST_F(ObstructionTest, FarFromTheOriginARoleWalksRoundABlockedCellBesideItsEnd) {
    // The keys of (200, 0) and (200, 1), 20000000 and 20000001, are one float.
    const auto key = [](int x, int z) { return BattleFunc::getKeyByPos(x, z); };
    // The cells from SetUp are replaced by 11 x 11 around (200, 0), where the keys are large
    // enough.
    grid().allGridInfo.clear();
    for (int x = 195; x <= 205; ++x) {
        for (int z = -5; z <= 5; ++z) grid().allGridInfo[key(x, z)] = PathGridData(x, z);
    }
    grid().allGridInfo.at(key(200, 0)).noPath = 1;
    InstanceLogical& unit = spawnMonster(0, 60000);
    // (201, 0) and (199, 0) cost the same; the later one is taken, and from it the end.
    const std::vector<PathGridData*>* path = unit.findPath(key(200, -1), key(200, 1));
    ASSERT_TRUE(path);
    std::vector<int> keys;
    for (const PathGridData* cell : *path) keys.push_back(key(cell->xIndex, cell->yIndex));
    // The start cell is not part of the path. Both moves are diagonal, going past the blocked cell
    // on one side.
    EXPECT_THAT(keys, ElementsAre(key(199, 0), key(200, 1)));
}

// The same battle and grid, with the asset file added. This override stands in place of the
// parent's, so the hit effect's model is not added here.
class ObstructionAssetTest : public ObstructionTest {
protected:
    void addOwnContent() override {
        addFile("bundles/scriptab/Assets/Scripts/other/obstructonData.asset", R"({"ObstructionDataLists": [
            {"landId": 2, "id": 11, "ObstuctionBlockLists": [2, 0, 0, 0, 10000, 500, 10000], "IsDamage": true,
             "DamageCount": 3, "blockType": 3, "hurtValue": 40, "PrefabName": "rock", "type": 2,
             "bound": {"center": [1, 0, 2], "extents": [0.5, 1, 0.5]}, "pos": [1, 0, 2], "scale": [2, 2, 2],
             "rotation": [0, 0, 0, 1], "level": 3, "star": 1},
            {"landId": 1, "id": 12, "ObstuctionBlockLists": []},
            {"landId": 2, "id": 13, "ObstuctionBlockLists": [1, 5, 0, 5, 20000, 100, 0]}]})");
    }
};

// A failed load still sets the flag. Afterwards the getters answer with nothing instead of
// failing: an empty optional and a null pointer.
TEST_F(ObstructionTest, WithoutItsAssetTheLoaderHasNothing) {
    BattleObstructionTool::Init();
    EXPECT_TRUE(BattleObstructionTool::isInit);
    EXPECT_EQ(BattleObstructionTool::GetObstacaleData(), std::nullopt);
    EXPECT_EQ(BattleObstructionTool::GetObstracle(), nullptr);
    EXPECT_TRUE(BattleObstructionTool::dics.empty());
    takeErrors();
}

TEST_F(ObstructionAssetTest, TheLoaderGroupsTheObstaclesByLandOnce) {
    BattleObstructionTool::Init();
    // The second call must change nothing. If it loaded again, land 2 would hold four obstacles
    // instead of two.
    BattleObstructionTool::Init();
    const auto& lands = BattleObstructionTool::dics;
    ASSERT_EQ(lands.size(), 2u);
    std::vector<int> landIds, second;
    for (const auto& [land, obstacles] : lands) landIds.push_back(land);
    // Lands keep the order in which the file first names them, so 2 comes before 1.
    EXPECT_THAT(landIds, ElementsAre(2, 1));
    const std::vector<ObstructionInstanceData>& rocks = *lands.find(2);
    ASSERT_EQ(rocks.size(), 2u);
    EXPECT_EQ(rocks[0].id, 11);
    EXPECT_EQ(rocks[1].id, 13);
    EXPECT_TRUE(rocks[0].IsDamage);
    EXPECT_EQ(rocks[0].DamageCount, 3);
    // The file holds plain numbers for the enums: blockType 3 is read as Hurt and type 2 as
    // Obstracle.
    EXPECT_EQ(rocks[0].blockType, BlockType::Hurt);
    EXPECT_EQ(rocks[0].type, ObstructionType::Obstracle);
    EXPECT_EQ(rocks[0].PrefabName, "rock");
    // The centre less the extents: 1 - 0.5, 0 - 1 and 2 - 0.5.
    EXPECT_EQ(rocks[0].bound.min, Vec3(0.5f, -1, 1.5f));
    EXPECT_EQ(rocks[0].scale, Vec3(2));
    EXPECT_EQ(rocks[0].level, 3);
    EXPECT_EQ(lands.find(1)->front().scale, Vec3(1)) << "an unscaled obstacle";

    // Only the block lists of ids 11 and 13 come back, in file order. Id 12, of another land and
    // with an empty list, is not among them, while the loaded asset below still holds all three.
    EXPECT_THAT(BattleObstructionTool::GetObstacaleData(),
                testing::Optional(
                    ElementsAre(ElementsAre(2, 0, 0, 0, 10000, 500, 10000), ElementsAre(1, 5, 0, 5, 20000, 100, 0))));
    ASSERT_TRUE(BattleObstructionTool::GetObstracle());
    EXPECT_EQ(BattleObstructionTool::GetObstracle()->ObstructionDataLists.size(), 3u);
}

}  // namespace
}  // namespace cb
