/*
 * Prefixes a debug message with its role's dataId: 7 and "hit" give "[debug:7 ]hit".
 */
#include "battle/core/BattleLogsManager.h"

#include <fmt/format.h>

#include "battle/units/layers/InstanceBasic.h"

namespace cb {

std::string BattleLogsManager::withRole(const InstanceBasic& role, std::string_view message) {
    return fmt::format("[debug:{} ]{}", role.dataId, message);
}

}  // namespace cb
