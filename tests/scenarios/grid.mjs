// The walk grid and the path finder, as a script builds and searches them: a room of two rows whose wall leaves one
// way round, a door that is shut and opened again, and the errors a script may meet.
import { AstarPath, GridControler } from "native";
import { expectError } from "host";

function expectSame(actual, expected, what) {
    const [got, wanted] = [actual, expected].map((value) => JSON.stringify(value));
    if (got !== wanted) throw new Error(`${what}: got ${got}, wanted ${wanted}`);
}
const key = (x, y) => x * 100000 + y;

// Cells 0..4 across and 0..1 deep, all open but (2, 0).
const states = {};
for (let x = 0; x <= 4; x++) for (let y = 0; y <= 1; y++) states[key(x, y)] = x === 2 && y === 0 ? -1 : 1;
const grid = new GridControler();
grid.setData(0, 4, 0, 1, 1, 1, "", 2, JSON.stringify(states));
expectSame(grid.getAreaNumber(key(1, 1)), 1, "an open cell of the text");
expectSame(grid.getAreaNumber(key(2, 0)), 0, "the wall");
expectSame(grid.getAreaNumber(key(5, 0)), -1, "beyond the room");

const finder = new AstarPath();
finder.setData(grid);
expectSame(finder.isBlockArea(key(2, 0)), true, "the wall is blocked");
expectSame(finder.isBlockArea(key(2, 1)), false, "the way round is open");
expectSame(finder.isBlockArea(key(9, 9)), true, "outside is blocked");

// Round the wall by the cheapest first steps; the start is left out.
const around = [key(1, 0), key(2, 1), key(3, 0), key(4, 0)];
expectSame(finder.findPath(key(0, 0), key(4, 0), grid), around, "round the wall");
expectSame(finder.findPath(key(0, 0), key(4, 0)), around, "with the grid left out");
expectSame(finder.findPath(key(3, 1), key(3, 1)), [], "going nowhere");

// Shut the way round: nothing is found, and a blocked end is refused.
finder.setAreaState(JSON.stringify({ x: 2, y: 1, l: 1, h: 1 }), 1);
expectSame(finder.findPath(key(0, 0), key(4, 0)), [], "a shut door");
expectSame(finder.findPath(key(0, 0), key(2, 1)), null, "to the door itself");
finder.setAreaState(JSON.stringify({ x: 2, y: 0, l: 1, h: 2 }), 0);
expectSame(finder.findPath(key(0, 0), key(4, 0)), [key(1, 0), key(2, 0), key(3, 0), key(4, 0)], "wall and door gone");

expectError("没有这个开始坐标");
expectSame(finder.findPath(key(7, 7), key(4, 0)), null, "from outside");
const unbound = new AstarPath();
expectError("patherror");
expectSame(unbound.findPath(key(0, 0), key(1, 0)), null, "a finder with no grid");

// A skewed lattice: cell (x, y) lies at (0.1789 x, 0.3 y), and a point within a cell finds it again.
grid.setWayVec(0, 2, 5, 0, 0.3);
const [posx, posy] = [grid.getRealPosX(3.5, 2.5), 0.3 * 2.5];
expectSame([grid.getRealX(posx, posy), grid.getRealY(posx, posy)], [3, 2], "a lattice cell");

// Axis-aligned cells are found by position; a missing block file leaves them open.
expectError("noSuchGridBlockGridCfg");
grid.setData(-1000000, 1000000, -1000000, 1000000, 300000, 300000, "noSuchGrid");
finder.setData(grid);
expectSame(finder.findPath(key(-4, -4), key(4, 4)).length, 8, "corner to corner");
expectSame(grid.getAreaNumber(key(4, 4)), 0, "the far corner");
expectSame(grid.getAreaNumber(key(5, 0)), -1, "past the far edge");

// Wrong arguments are the script's errors.
for (const call of [() => finder.setData({}), () => finder.findPath("a", key(0, 0))]) {
    let threw = false;
    try {
        call();
    } catch {
        threw = true;
    }
    expectSame(threw, true, `${call} throws`);
}
