#pragma once

#include <stdexcept>

namespace cb {

/// The engine cannot start or cannot draw; the text is one line for the user.
class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace cb
