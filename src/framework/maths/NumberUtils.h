#pragma once

namespace cb {

class NumberUtils {
public:
    /// Shifts `value1` left by the decimal digits of `value2` and adds that: 12 and 345 give 12345. Saturates.
    static int mergeInt(int value1, int value2);
};

}  // namespace cb
