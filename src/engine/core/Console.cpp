/*
 * Writes each log line to the output first and only then reports it to the `logged` listeners.
 */
#include "engine/core/Console.h"

#include <cstdio>
#include <string>

#include "engine/core/ScopedValue.h"

namespace cb {

namespace {

void print(LogLevel level, std::string_view line) {
    std::FILE* stream = level == LogLevel::Info ? stdout : stderr;
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

}  // namespace

void Console::write(LogLevel level, std::string_view message, std::string_view stack) {
    std::string line(message);
    if (!stack.empty()) line.append("\n").append(stack);
    output ? output(level, line) : print(level, line);

    // A listener that logs comes back into this function. Its line has already reached the output
    // above, and returning here keeps it from notifying the listeners again without end.
    static bool notifying = false;
    if (notifying) return;
    const ScopedValue guard(notifying, true);
    logged(level, message, stack);
}

}  // namespace cb
