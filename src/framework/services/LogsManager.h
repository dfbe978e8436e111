#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Console.h"
#include "engine/core/Value.h"

namespace cb {

/// The game's log. Lines go to the scripts' logger while the script environment exists, else to the console.
/// The values after a text are anything that makes a `Value` or has a `toString()`.
class LogsManager {
public:
    static inline bool isUseTsLog = true;

    /// Set it just before a call to have that line written once until the next restart.
    static inline std::string tempCullTag;

    /// Told of every error line, wherever it then goes.
    static inline Event<std::string_view> errorWritten;

    /// "echo:text a b"
    template <class... Args>
    static void echo(std::string_view text, const Args&... values) {
        if (checkNeedLog()) writeEcho(text, {toValue(values)...});
    }

    /// "warn:text,a,b"
    template <class... Args>
    static void warn(std::string_view text, const Args&... values) {
        if (checkNeedLog()) writeWarning(text, {toValue(values)...});
    }

    /// "errorTag:tag, msg:text,a,b"
    template <class... Args>
    static void errorTag(std::string_view tag, std::string_view text, const Args&... values) {
        if (checkNeedLog()) writeError(tag, text, {toValue(values)...});
    }

    /// Consumes `tempCullTag`; false when a line with that tag was already written.
    static bool checkNeedLog();

    /// From here on, the engine's errors and exceptions are logged under the tag "sysError".
    static void listenToEngineErrors();

private:
    using ValueList = std::initializer_list<Value>;

    template <class T>
    static Value toValue(const T& value) {
        if constexpr (std::is_constructible_v<Value, const T&>) {
            return value;
        } else if constexpr (requires { value.has_value(); }) {
            return value ? toValue(*value) : Value();
        } else {
            return value.toString();
        }
    }

    static void writeEcho(std::string_view text, ValueList values);
    static void writeWarning(std::string_view text, ValueList values);
    static void writeError(std::string_view tag, std::string_view text, ValueList values);
    static void onEngineLog(LogLevel level, std::string_view message, std::string_view stack);
};

}  // namespace cb
