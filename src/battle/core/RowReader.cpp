/*
 * Turns a table, row id and cell index into one line, used as both the cull tag and the message.
 */
#include "battle/core/RowReader.h"

#include <fmt/format.h>

#include "framework/services/LogsManager.h"

namespace cb {

void reportBadCell(std::string_view table, std::string_view id, int index) {
    const std::string line = fmt::format("{} {}: cell {} is missing or malformed", table, id, index);
    LogsManager::tempCullTag = line;
    LogsManager::errorTag("cfgError", line);
}

}  // namespace cb
