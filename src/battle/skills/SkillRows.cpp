/*
 * Reads table columns as cached rows, tells whether a text id matches a number, makes measures
 * whole and logs table faults.
 */
#include "battle/skills/SkillRows.h"

#include "engine/core/Numbers.h"
#include "framework/services/LogsManager.h"

namespace cb {

IntRowsView intRowsOf(const Json& row, std::string_view column) {
    return TableUtils::getCacheIntArr2(row.find(column));
}

TextRowsView textRowsOf(const Json& row, std::string_view column) {
    return TableUtils::getCacheStrArr2(row.find(column));
}

bool isIdOf(std::string_view id, int number) {
    return id == TableUtils::getIntToString(number);
}

int truncateMeasure(float value) {
    // Both infinities give INT32_MIN, so an unreachable distance sorts below each finite one; 2.9
    // gives 2 and -2.9 gives -2.
    return std::isinf(value) ? INT32_MIN : toInt(value);
}

void reportFault(std::string_view table, std::string_view id, std::string_view fault) {
    const std::string line = fmt::format("{} {}: {}", table, id, fault);
    LogsManager::tempCullTag = line;
    LogsManager::errorTag("cfgError", line);
}

}  // namespace cb
