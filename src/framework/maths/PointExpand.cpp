/*
 * Writes a point as text, its three coordinates joined by underscores.
 */
#include "framework/maths/PointExpand.h"

#include "engine/core/Numbers.h"

namespace cb {

std::string PointExpand::toString() const {
    return formatNumber(x) + "_" + formatNumber(y) + "_" + formatNumber(z);
}

}  // namespace cb
