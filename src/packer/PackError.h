#pragma once

#include <stdexcept>

namespace cb {

/// Content that cannot be packed; the text names the file and says why.
class PackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace cb
