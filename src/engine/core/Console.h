#pragma once

#include <string_view>

#include "engine/core/Delegate.h"

namespace cb {

enum class LogLevel { Info, Warning, Error, Exception };

/// The engine's log. Main thread only.
class Console {
public:
    static void log(std::string_view message) { write(LogLevel::Info, message); }
    static void warn(std::string_view message) { write(LogLevel::Warning, message); }
    static void error(std::string_view message) { write(LogLevel::Error, message); }
    static void exception(std::string_view message, std::string_view stack = {}) {
        write(LogLevel::Exception, message, stack);
    }

    static void write(LogLevel level, std::string_view message, std::string_view stack = {});

    /// Told of every line (level, message, stack trace) but those that its own listeners write.
    static inline Event<LogLevel, std::string_view, std::string_view> logged;

    /// Where every line ends up. Unset: information on standard output, the rest on standard error.
    static inline Delegate<void(LogLevel, std::string_view)> output;
};

}  // namespace cb
