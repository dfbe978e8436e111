/*
 * Puts itself in as the console's output when made and restores the former output when destroyed,
 * so nested captures have to end in the reverse order.
 */
#include "support/ConsoleCapture.h"

#include <algorithm>
#include <utility>

#include "engine/core/Strings.h"

namespace cb {

ConsoleCapture::ConsoleCapture() : _outputBefore(std::exchange(Console::output, {this, &ConsoleCapture::record})) {}

ConsoleCapture::~ConsoleCapture() {
    Console::output = _outputBefore;
}

int ConsoleCapture::count(std::string_view text) const {
    return static_cast<int>(
        std::ranges::count_if(lines, [text](const std::string& line) { return containsText(line, text); }));
}

void ConsoleCapture::clear() {
    lines.clear();
    errors.clear();
}

// Copies the view, so a line stays readable after the logging call returns.
void ConsoleCapture::record(LogLevel level, std::string_view line) {
    lines.emplace_back(line);
    if (level == LogLevel::Error || level == LogLevel::Exception) errors.emplace_back(line);
}

}  // namespace cb
