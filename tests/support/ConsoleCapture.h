#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Console.h"

namespace cb {

/// Collects the console's lines, in place of printing them, for as long as it lives.
class ConsoleCapture {
public:
    ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ~ConsoleCapture();

    /// How many lines hold that text.
    int count(std::string_view text) const;
    void clear();

    std::vector<std::string> lines;
    std::vector<std::string> errors;  ///< errors and exceptions; they are in `lines` too

private:
    void record(LogLevel level, std::string_view line);

    Delegate<void(LogLevel, std::string_view)> _outputBefore;
};

}  // namespace cb
