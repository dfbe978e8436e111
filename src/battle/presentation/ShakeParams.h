#pragma once

namespace cb {

/// A running shake, of the camera or of one unit's model.
struct ShakeParams {
    int frame = 0;       ///< frames left
    int style = 0;       ///< 1 horizontal, 2 vertical, anything else both
    float strength = 1;  ///< world units
    int intervel = 1;    ///< frames between swings
    float x = 0, y = 0;  ///< the current offset
};

}  // namespace cb
