#pragma once

#include <string>
#include <string_view>

#include "battle/core/BattleDebugTool.h"
#include "framework/services/LogsManager.h"

namespace cb {

/// The battle's log lines.
class BattleLogsManager {
public:
    template <class... Args>
    static void battleEcho(std::string_view message, const Args&... args) {
        LogsManager::echo(message, args...);
    }

    template <class... Args>
    static void battleWarn(std::string_view message, const Args&... args) {
        LogsManager::warn(message, args...);
    }

    template <class... Args>
    static void battleError(std::string_view message, const Args&... args) {
        LogsManager::errorTag("battleError", message, args...);
    }

    /// Only for the roles that `BattleDebugTool::debugRoleId` selects, and free otherwise: pass the pieces of the
    /// line as arguments instead of joining them.
    template <class... Args>
    static void debugRoleEcho(const InstanceBasic* role, std::string_view message, const Args&... args) {
        if (BattleDebugTool::checkIsDebugRole(role)) LogsManager::echo(withRole(*role, message), args...);
    }

private:
    static std::string withRole(const InstanceBasic& role, std::string_view message);
};

}  // namespace cb
