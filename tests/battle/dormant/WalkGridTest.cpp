/*
 * Builds small walk grids with GridControler and searches them with AstarPath. SetUp writes the
 * block and area files before the app boots; a test then picks them by name in setData, which
 * fills grid.cells with a cell for each index from start to end, both included. The finder gets
 * the grid through its own setData and reads the cells live, so tests block and free cells by
 * writing noPath between searches. Problems show up as logged errors, which takeErrors hands over
 * and clears.
 */
#include <gmock/gmock.h>

#include "battle/world/grid/AstarPath.h"
#include "battle/world/grid/GridControler.h"
#include "framework/utils/TableUtils.h"
#include "support/AppFixture.h"

namespace cb {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;

// A key packs both indices into one int, x times 100000 plus y: (1, 2) gives 100002 and (200, 1)
// gives 20000001. The walk text further down writes its cells in this form.
constexpr int key(int x, int y) {
    return TableUtils::getKeyByPos(x, y);
}

/// The grids that the scripts build: "field" with one block row, "lattice" with one numbered area, "open" with none.
class WalkGridTest : public AppFixture {
protected:
    void SetUp() override {
        // The grid's name is the prefix of its file names, so "field" leads to fieldBlockGridCfg.
        // Nothing is added for "absent", the name that tests pass to reach the case of a missing
        // file.
        const auto addCfg = [this](std::string_view name, std::string_view json) {
            addFile(fmt::format("bundles/scriptab/Assets/Scripts/other/{}.json", name), json);
        };
        // The last two numbers are full sizes about a centre at the origin: 600000 across reaches
        // 300000 each way, which takes in the cells -1, 0 and 1.
        addCfg("fieldBlockGridCfg", R"({"1": [0, 0, 0, 600000, 300000]})");
        addCfg("latticeBlockGridCfg", "{}");
        addCfg("latticeAreaGridCfg", R"({"1": [0, 0, 0, 2, 2, 0, 7]})");
        addCfg("openBlockGridCfg", "{}");
        addCfg("openAreaGridCfg", "{}");
        boot();
    }

    /// The walkable cells, as keys.
    static std::vector<int> walkable(const GridControler& grid) {
        std::vector<int> keys;
        for (const auto& [cellKey, cell] : grid.cells->allGridInfo) {
            if (cell.noPath != 1) keys.push_back(cellKey);
        }
        // Sorted so that comparisons with ElementsAre do not hang on the order in which the
        // container gives its cells.
        std::ranges::sort(keys);
        return keys;
    }

    // googletest makes a new fixture object for each test, so grid and finder start fresh there.
    // The cases within one test share them and have to undo what they change.
    GridControler grid;
    AstarPath finder;
};

TEST_F(WalkGridTest, AxisAlignedCellsCoverTheFieldAndItsBlockRowsStandOnTheirCells) {
    grid.setData(-1000000, 1000000, -1000000, 1000000, 300000, 300000, "field");

    // floor(-3.33) and ceil(3.33) both ways
    EXPECT_EQ(grid.startGridX, -4);
    EXPECT_EQ(grid.endGridX, 4);
    EXPECT_EQ(grid.startGridZ, -4);
    EXPECT_EQ(grid.endGridZ, 4);
    // Nine indices each way, -4 to 4 with both ends included.
    EXPECT_EQ(grid.cells->allGridInfo.size(), 81u);
    EXPECT_EQ(countLogged("___开始x_-4_结束x_4__开始z__-4__结束z__4"), 1);

    // The row reaches 300000 across and 150000 in depth from the origin.
    const std::vector<int> blocked = {key(-1, 0), key(0, 0), key(1, 0)};
    for (const auto& [cellKey, cell] : grid.cells->allGridInfo) {
        const bool isBlocked = std::ranges::find(blocked, cellKey) != blocked.end();
        EXPECT_EQ(cell.noPath, isBlocked ? 1 : 0) << cellKey;
        EXPECT_EQ(cell.gridHeight, isBlocked ? 60000000 : 0) << cellKey;
        EXPECT_EQ(grid.getAreaNumber(cellKey), isBlocked ? 1 : 0) << cellKey;
    }
    // A key outside the grid gives -1, which tells it from an open cell's 0. Here x stops at 4 and
    // z begins at -4.
    EXPECT_EQ(grid.getAreaNumber(key(5, 0)), -1);
    EXPECT_EQ(grid.getAreaNumber(key(0, -5)), -1);
}

TEST_F(WalkGridTest, AWalkTextOpensOnlyItsEmptyCellsInEitherStyle) {
    // A walk text turns the default round: cells are blocked unless an entry opens them. 100002
    // opens (1, 2) and its 1 becomes the areaId, the 0 of 100003 leaves (1, 3) shut, and 900009
    // names (9, 9), which lies outside the indices 0 to 3 and is passed over.
    const std::string text = R"({"100002": 1, "100003": 0, "900009": 1})";
    struct Case {
        int style;
        float start, end;
        int width;
    };
    // Axis-aligned bounds are positions: 0 to 900000 in cells of 300000 are the indices 0 to 3, as on the lattice.
    for (const Case& c : {Case{GridControler::Lattice, 0, 3, 1}, Case{GridControler::AxisAligned, 0, 900000, 300000}}) {
        SCOPED_TRACE(c.style);
        grid.setData(c.start, c.end, c.start, c.end, c.width, c.width, "absent", c.style, text);
        EXPECT_EQ(grid.cells->allGridInfo.size(), 16u);
        EXPECT_THAT(walkable(grid), ElementsAre(key(1, 2)));
        EXPECT_EQ(grid.cells->allGridInfo.at(key(1, 2)).areaId, 1);
        EXPECT_EQ(grid.getAreaNumber(key(1, 3)), 0);
    }
    EXPECT_THAT(takeErrors(), IsEmpty()) << "a walk text reads no files";
}

TEST_F(WalkGridTest, ALatticeFindsTheCellsOfPositionsAndNumbersItsAreas) {
    // Cell (x, y) lies at (0.17888543 x, 0.3 y).
    grid.setWayVec(0, 2, 5, 0, 0.3f);
    EXPECT_FLOAT_EQ(grid.a1, 0.17888543f);
    EXPECT_FLOAT_EQ(grid.b2, 0.3f);
    EXPECT_FLOAT_EQ(grid.getRealPosX(2, 1), 2 * 0.17888543f);
    EXPECT_FLOAT_EQ(grid.getRealPosY(2, 1), 0.3f);

    // Turned, the axes still give every cell back from a point inside it.
    grid.setWayVec(1, 1, 2, -1, 0.25f);
    for (const auto& [x, y] : {std::pair{0, 0}, {3, -2}, {-4, 5}, {7, 7}}) {
        // The half moves the point to the middle of its cell, away from borders where rounding
        // could tip it into a neighbour. The negative indices tell rounding down from cutting off:
        // for x = -4 the point is at -3.5, which must give -4 and not -3.
        const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
        const float posx = grid.a1 * fx + grid.b1 * fy, posy = grid.a2 * fx + grid.b2 * fy;
        EXPECT_EQ(grid.getRealX(posx, posy), x);
        EXPECT_EQ(grid.getRealY(posx, posy), y);
    }

    // The area [0, 0, 0, 2, 2] spans from the corner (0, 0) to (1, 1): cells 0..5 across (1 / 0.1789 = 5.59), 0..3
    // in depth (1 / 0.3 = 3.33).
    grid.setWayVec(0, 2, 5, 0, 0.3f);
    grid.setData(0, 8, 0, 8, 1, 1, "lattice", GridControler::Lattice);
    EXPECT_EQ(grid.cells->allGridInfo.size(), 81u);
    int numbered = 0;
    for (const auto& [cellKey, cell] : grid.cells->allGridInfo) {
        // Indices begin at 0, so the upper bounds are enough. Six cells across times four in depth
        // make the 24 expected below.
        const bool isInside = cell.xIndex <= 5 && cell.yIndex <= 3;
        numbered += isInside;
        EXPECT_EQ(cell.areaId, isInside ? 7 : 0) << cellKey;
        EXPECT_EQ(cell.noPath, 0) << "a numbered area blocks nothing";
    }
    EXPECT_EQ(numbered, 24);
}

TEST_F(WalkGridTest, AGridThatCannotBeBuiltIsEmptyAndSaysWhy) {
    struct Case {
        const char* what;
        float end;
        int width, height, style;
        size_t errors;
    };
    // The first two cases have a harmless extent, so the cell size alone is at fault. In the last
    // two the size is valid but the count is not: 1e9 / 1000 is a million cells along each side, a
    // million million in all.
    for (const Case& c : {Case{"no width", 10, 0, 1, GridControler::AxisAligned, 1},
                          Case{"a negative height", 10, 1, -5, GridControler::AxisAligned, 1},
                          Case{"too many cells", 1e8f, 1, 1, GridControler::Lattice, 1},
                          Case{"too many cells across", 1e9f, 1000, 1000, GridControler::AxisAligned, 1}}) {
        SCOPED_TRACE(c.what);
        grid.setData(0, c.end, 0, c.end, c.width, c.height, "open", c.style);
        EXPECT_THAT(grid.cells->allGridInfo, IsEmpty());
        // takeErrors also empties the list, so each case counts its own errors and none from the
        // case before.
        EXPECT_EQ(takeErrors().size(), c.errors);
        EXPECT_EQ(grid.getAreaNumber(key(0, 0)), -1);
    }

    // A missing file leaves every cell open.
    grid.setData(0, 2, 0, 2, 1, 1, "absent");
    // Indices 0 to 2 both ways make nine cells. The grid is usable in spite of the one error
    // logged for the file.
    EXPECT_EQ(walkable(grid).size(), 9u);
    EXPECT_THAT(takeErrors(), testing::SizeIs(1));
}

TEST_F(WalkGridTest, TheFinderTakesTheCheapestFirstWayToTheEnd) {
    // The expected path leaves out the start and closes with the end. A start that is also the end
    // therefore gives an empty path inside the optional, not nullopt.
    struct Case {
        const char* what;
        int start, end;
        std::vector<int> blocked;
        std::vector<int> path;
    };
    grid.setData(-10, 10, -10, 10, 1, 1, "open");
    // Set once for all cases: the finder sees the noPath values written to the grid afterwards,
    // without another setData.
    finder.setData(grid);
    for (const Case& c : {
             Case{"start and end the same", key(3, 3), key(3, 3), {}, {}},
             Case{"a neighbour", key(0, 0), key(1, 0), {}, {key(1, 0)}},
             Case{"along the diagonal", key(0, 0), key(2, 2), {}, {key(1, 1), key(2, 2)}},
             // (1, -1) and (1, 1) cost the same; the first found is taken, and reaches the end first.
             Case{"round a block", key(0, 0), key(2, 0), {key(1, 0)}, {key(1, -1), key(2, 0)}},
             // A corner of two blocked cells is no wall.
             Case{"between two blocks", key(0, 0), key(1, 1), {key(1, 0), key(0, 1)}, {key(1, 1)}},
         }) {
        SCOPED_TRACE(c.what);
        for (const int cell : c.blocked) grid.cells->allGridInfo.at(cell).noPath = 1;
        // Twice: a search wipes what the one before left on the cells.
        for (int run = 0; run < 2; ++run) EXPECT_THAT(finder.findPath(c.start, c.end), Optional(c.path));
        // The cases share one grid, so a block left standing would change the ways of the cases
        // after it.
        for (const int cell : c.blocked) grid.cells->allGridInfo.at(cell).noPath = 0;
    }
    EXPECT_EQ(countLogged("patherror"), 0);
    EXPECT_THAT(takeErrors(), IsEmpty());
}

// Above 16777216 a float can hold even integers only, so 20000001 turns into 20000000. Were keys
// compared as floats, the blocked cell (200, 0) would pass for the end (200, 1) and the path would
// stop there.
TEST_F(WalkGridTest, FarFromTheOriginABlockedCellIsNotTakenForTheEnd) {
    // The keys of (200, 0) and (200, 1) are 20000000 and 20000001, one float apart from nothing.
    grid.setData(195, 205, -5, 5, 1, 1, "open");
    finder.setData(grid);
    grid.cells->allGridInfo.at(key(200, 0)).noPath = 1;
    // The straight way through (200, 0) is shut, so the path steps round it in two diagonal moves.
    EXPECT_THAT(finder.findPath(key(200, -1), key(200, 1)), Optional(ElementsAre(key(201, 0), key(200, 1))));
}

TEST_F(WalkGridTest, TheFinderGivesUpAfterAHundredCells) {
    // In a corridor each cell is expanded in turn: the end at 99 is the hundredth.
    grid.setData(0, 150, 0, 0, 1, 1, "open");
    finder.setData(grid);
    const std::optional<std::vector<int>> found = finder.findPath(key(0, 0), key(99, 0));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->size(), 99u);
    EXPECT_EQ(found->back(), key(99, 0));
    // Giving up yields an empty path in a filled optional, the same result as for a start that is
    // also the end; nullopt is kept for requests that are refused.
    EXPECT_THAT(finder.findPath(key(0, 0), key(100, 0)), Optional(IsEmpty()));
    EXPECT_THAT(finder.findPath(key(0, 0), key(150, 0)), Optional(IsEmpty()));

    // Walled off: the open cells run out.
    grid.cells->allGridInfo.at(key(2, 0)).noPath = 1;
    // The grid is one cell deep, so a single block closes it. The search runs dry after (0, 0) and
    // (1, 0), long before the limit of a hundred.
    EXPECT_THAT(finder.findPath(key(0, 0), key(5, 0)), Optional(IsEmpty()));
}

TEST_F(WalkGridTest, TheFinderRefusesWhatIsNotThereOrBlocked) {
    // Without a grid the finder refuses and logs an error, and isBlockArea below answers true:
    // what it does not know counts as blocked.
    EXPECT_EQ(finder.findPath(key(0, 0), key(1, 0)), std::nullopt) << "no grid yet";
    EXPECT_THAT(takeErrors(), testing::SizeIs(1));
    EXPECT_TRUE(finder.isBlockArea(key(0, 0)));

    grid.setData(0, 3, 0, 3, 1, 1, "open");
    finder.setData(grid);
    grid.cells->allGridInfo.at(key(2, 2)).noPath = 1;
    EXPECT_EQ(finder.findPath(key(9, 9), key(1, 1)), std::nullopt);
    EXPECT_EQ(countLogged("没有这个开始坐标"), 1);
    EXPECT_EQ(finder.findPath(key(1, 1), key(9, 9)), std::nullopt);
    EXPECT_EQ(countLogged("没有这个end坐标"), 1);
    // One error for the unknown start and one for the unknown end.
    EXPECT_THAT(takeErrors(), testing::SizeIs(2));
    EXPECT_EQ(finder.findPath(key(1, 1), key(2, 2)), std::nullopt);
    EXPECT_EQ(countLogged("这是一个遮挡区域"), 1);
    EXPECT_THAT(takeErrors(), IsEmpty()) << "a blocked end is only echoed";

    // A blocked cell and a key outside the grid get the same answer, so true does not prove that
    // the cell exists.
    EXPECT_TRUE(finder.isBlockArea(key(2, 2)));
    EXPECT_TRUE(finder.isBlockArea(key(4, 0)));
    EXPECT_FALSE(finder.isBlockArea(key(2, 1)));
}

TEST_F(WalkGridTest, AreaStatesBlockAndFreeTheCellsOfARectangleThatExist) {
    grid.setData(0, 3, 0, 3, 1, 1, "open");
    finder.setData(grid);
    // x -1..1 and y 0..1; the column at -1 is not in the grid.
    finder.setAreaState(R"({"x": -1, "y": 0, "l": 3, "h": 2})", 5);
    // The rectangle names 3 x 2 = 6 cells, of which the two at x = -1 do not exist. Four of the 16
    // cells are blocked and 12 stay open.
    EXPECT_EQ(walkable(grid).size(), 12u);
    for (const int cell : {key(0, 0), key(1, 0), key(0, 1), key(1, 1)}) EXPECT_TRUE(finder.isBlockArea(cell));
    EXPECT_FALSE(finder.isBlockArea(key(2, 0)));
    EXPECT_FALSE(finder.isBlockArea(key(0, 2)));

    // State 0 frees cells where the 5 above blocked them. One cell of the four opens again, and
    // the other three keep their block.
    finder.setAreaState(R"({"x": 1, "y": 1, "l": 1, "h": 1})", 0);
    EXPECT_FALSE(finder.isBlockArea(key(1, 1)));
    EXPECT_EQ(walkable(grid).size(), 13u);
    EXPECT_THAT(takeErrors(), IsEmpty());
}

}  // namespace
}  // namespace cb
