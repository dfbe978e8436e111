#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/world/grid/PathGridData.h"
#include "engine/core/Object.h"
#include "engine/core/Strings.h"

namespace cb {

/// The cells of one set-up of a grid and the working lists of their searches. A path finder shares them, and keeps
/// them when the grid is set up anew.
struct WalkCells {
    PathGridMap allGridInfo;
    std::vector<PathGridData*> openList;
    std::vector<PathGridData*> closeList;
};

/// A walk grid for the scripts; the battle has its own. Its cells are axis-aligned or lie on a skewed lattice.
class GridControler : public Object {
public:
    enum WayStyle { AxisAligned = 1, Lattice = 2 };

    /// A rectangle with its centre (on a lattice, a corner) at (x, z), reaching `wid` across and `len` in depth.
    struct Area {
        float x = 0, y = 0, z = 0, wid = 0, hei = 0, len = 0;
        int number = 0;
    };

    // The states of a walk-grid text; only empty cells can be walked.
    static constexpr int grid_state_fixblock = -1;
    static constexpr int grid_state_beplace = 0;
    static constexpr int grid_state_empty = 1;

    /// Shared by all grids: the last set-up holds.
    static inline int cellWidth = 300000;
    static inline int cellHeight = 300000;

    /// Builds the cells. The bounds are positions for axis-aligned cells, else cell indices. Blocks come from the files
    /// that `obstrucJsonName` prefixes, or, given a `walkText` {cell key: state}, are all cells but its empty ones.
    void setData(float startPosx, float endPosx, float startPosz, float endPosz, int width, int height,
                 const std::string& obstrucJsonName, int style = AxisAligned, const OptionalText& walkText = {});
    void onExitBattle();

    /// Sets the lattice's axes.
    void setWayVec(float x1, float z1, float x2, float z2, float changeNum);
    /// The position of a lattice cell.
    float getRealPosX(float x, float y) const { return a1 * x + b1 * y; }
    float getRealPosY(int x, int y) const { return a2 * static_cast<float>(x) + b2 * static_cast<float>(y); }
    /// The lattice cell of a position.
    int getRealX(float posx, float posy) const;
    int getRealY(float posx, float posy) const;
    static float getYbyX(float x, float y, float k, float posx) { return (posx - x) * k + y; }
    static float getXbyY(float x, float y, float k, float posy) { return (posy - y) * k + x; }

    /// -1 outside the grid.
    int getAreaNumber(int posKey) const;
    void insertBlockArea(float x, float y, float z, float wid, float hei, float len);
    void insertArea(float x, float y, float z, float wid, float hei, float len, int blockId);
    /// Gives the cells under `area` its number, or else marks them as a block.
    void refreshBlockArea(const Area& area, bool isSetArea);
    void setCanNotWalkArea(const std::string&) {}
    void debugShowOneBlockArea(const Area&) {}

    std::shared_ptr<WalkCells> cells = std::make_shared<WalkCells>();
    int startGridX = 0, endGridX = 0, startGridZ = 0, endGridZ = 0;  ///< inclusive
    int wayStyle = AxisAligned;
    OptionalText walkGrid;
    /// Cell (x, y) lies at (a1 x + b1 y, a2 x + b2 y).
    float a1 = 0, a2 = 0, b1 = 0, b2 = 0;

private:
    bool createCells();
    void openListedCells();
    void loadAreas(const std::string& fileName, bool areNumbered);
    CellRange cellsUnder(const Area& area) const;

    std::vector<Area> _blockAreaArr;
    std::vector<Area> _areaArr;
};

}  // namespace cb
