#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"

namespace cb {

/// Where one mount point of a model is, in each frame of its actions.
struct BattleOfflineBoneInfo {
    /// The `type` of a bone that never moves. Its one position is filed under "idle".
    static constexpr int fixed = 1;

    int type = 0;
    int frame = -1;  ///< the length of its track
    OrderedMap<std::string, std::vector<Vec3>> actionNameWithPosDics;
};

/// The recorded mount points of the file "boneInfoCfg", for asking about a model without playing it.
class BattleBoneInfoTool {
public:
    /// Reads the file, unless that has been done.
    static void init();
    static void parseJsonToDic();
    static void onDestroyGame();

    /// Zero, and logged, for whatever was not recorded. Only `index` 1 ever is.
    static Vec3 getLocalBonePos(std::string_view roleName, std::string_view boneName, int index,
                                std::string_view actionName, int frame);

    static inline Json boneInfoJson;

private:
    using Bones = OrderedMap<std::string, BattleOfflineBoneInfo>;

    /// By role; unset until `init`.
    static inline std::optional<OrderedMap<std::string, Bones>> boneInfoDics;
};

}  // namespace cb
