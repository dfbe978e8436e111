/*
 * Joins two integers by their decimal digits.
 */
#include "framework/maths/NumberUtils.h"

#include "engine/core/Numbers.h"

namespace cb {

int NumberUtils::mergeInt(int value1, int value2) {
    // Starts at 10 because 0 has a digit too: 12 and 0 give 120.
    double shift = 10;
    for (int rest = value2 / 10; rest != 0; rest /= 10) shift *= 10;
    return toInt(value1 * shift + value2);
}

}  // namespace cb
