/*
 * Gives scripts the battle grid and the path search on it. A script creates both objects itself
 * and supplies their data through setData; the search then works from its own data alone.
 */
#include "battle/world/grid/AstarPath.h"
#include "battle/world/grid/GridControler.h"
#include "bindings/Bindings.h"
#include "engine/script/Binder.h"

namespace cb {

// Describes the grid first, because findPath names it as a parameter type.
void bindGrid(ScriptModule& module) {
    // The enum value is turned into an int to match a numeric argument; omitted trailing arguments
    // become AxisAligned and null.
    module.type<GridControler>("GridControler")
        .constructor<>()
        .method("setData", &GridControler::setData, defaults(int{GridControler::AxisAligned}, nullptr))
        .method("setWayVec", &GridControler::setWayVec)
        .method("getRealX", &GridControler::getRealX)
        .method("getRealY", &GridControler::getRealY)
        .method("getRealPosX", &GridControler::getRealPosX)
        .method("getRealPosY", &GridControler::getRealPosY)
        .method("getAreaNumber", &GridControler::getAreaNumber);

    // A search is made on the grid of `setData`, whichever grid a script passes along.
    const auto findPath = [](AstarPath& self, int start, int end, GridControler*) { return self.findPath(start, end); };
    // The grid argument may be left out or null: findPath(3, 7) and findPath(3, 7, null) run the
    // same search.
    module.type<AstarPath>("AstarPath")
        .constructor<>()
        .method("setData", &AstarPath::setData)
        .method("findPath", findPath, defaults(nullptr).orNull())
        .method("isBlockArea", &AstarPath::isBlockArea)
        .method("setAreaState", &AstarPath::setAreaState);
}

}  // namespace cb
