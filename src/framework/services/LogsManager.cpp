/*
 * Builds log lines and sends each one to the scripts' logger or to the console. The public
 * templates ask `checkNeedLog` first, then a writer formats the line and `write` picks the way
 * out. Engine errors enter through `onEngineLog` and take the same path, so both sides share
 * `isWriting` to keep one line from setting off another without end.
 */
#include "framework/services/LogsManager.h"

#include <fmt/format.h>

#include "engine/core/ScopedValue.h"
#include "framework/script/JSEnvExpand.h"
#include "framework/services/MessageManager.h"
#include "framework/services/PoolTools.h"

namespace cb {

namespace {

/// Set while a line is on its way out. What that causes to be logged goes straight to the console and no further.
bool isWriting = false;

std::string withValues(std::string line, std::string_view separator, std::initializer_list<Value> values) {
    for (const Value& value : values) line.append(separator).append(value.toString());
    return line;
}

void write(LogLevel level, std::string_view logType, const std::string& line, std::string_view tag = {}) {
    // Worked out before the guard sets the flag; after it, no line would reach the scripts.
    const bool toScripts = LogsManager::isUseTsLog && JSEnvExpand::isEnvExist() && !isWriting;
    const ScopedValue guard(isWriting, true);
    toScripts ? MessageManager::callTsLog(logType, line, tag) : Console::write(level, line);
}

}  // namespace

bool LogsManager::checkNeedLog() {
    if (tempCullTag.empty()) return true;
    const bool isFirst = PoolTools::getCacheVale(tempCullTag).isNull();
    if (isFirst) PoolTools::setCacheValue(tempCullTag, "1");
    // Used up even when the line is dropped, or the next, unrelated line would be judged by the
    // same tag.
    tempCullTag.clear();
    return isFirst;
}

void LogsManager::listenToEngineErrors() {
    // Removed first, so that repeated calls leave one registration and an error is not logged
    // twice.
    Console::logged.remove(&onEngineLog);
    Console::logged.add(&onEngineLog);
}

void LogsManager::writeEcho(std::string_view text, ValueList values) {
    write(LogLevel::Info, MessageManager::LOGTYPE_ECHO, withValues(fmt::format("echo:{}", text), " ", values));
}

void LogsManager::writeWarning(std::string_view text, ValueList values) {
    write(LogLevel::Warning, MessageManager::LOGTYPE_WARN, withValues(fmt::format("warn:{}", text), ",", values));
}

void LogsManager::writeError(std::string_view tag, std::string_view text, ValueList values) {
    const std::string line = withValues(fmt::format("errorTag:{}, msg:{}", tag, text), ",", values);
    // Told before the line goes out, so this does not depend on the scripts' logger working.
    errorWritten(line);
    write(LogLevel::Error, MessageManager::LOGTYPE_ERROR, line, tag);
}

void LogsManager::onEngineLog(LogLevel level, std::string_view message, std::string_view stack) {
    if (level != LogLevel::Error && level != LogLevel::Exception) return;
    if (isWriting) {
        // An error here is our own line coming back; an exception is the scripts' logger failing.
        if (level == LogLevel::Exception) errorWritten(message);
        return;
    }
    errorTag("sysError", fmt::format("{}{}{}", message, stack.empty() ? "" : "\n", stack));
}

}  // namespace cb
