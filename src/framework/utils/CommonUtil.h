#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "framework/CallBacks.h"
#include "framework/maths/PointExpand.h"

namespace cb {

/// The per-frame delegates, time stamps, digests and touch queries.
class CommonUtil {
public:
    static constexpr int mouseTouchId = -1;
    static constexpr int noTouchId = -2;

    /// The scripts': called every frame before the timers, and in the late pass.
    static inline CommonCallBack0 timeManagerUpdate;
    static inline CommonCallBack0 timeManagerUpdateLater;
    /// Called in the GUI pass. Cleared at a restart.
    static inline Event<> timeManagerOnGUI;
    /// For the scripts' own use.
    static inline Delegate<void(float, float, float, float)> tempSetValue;

    /// Whole milliseconds since 1970-01-01 00:00 UTC.
    static int64_t GetTimeMiniStamp();
    /// The same with their fraction.
    static double GetMiniStampToTs();
    /// Whole seconds since then.
    static std::string GetTimeStamp();
    /// Ticks of 100 ns since 0001-01-01 00:00 local time.
    static double GetWeiMiaoToTs();

    /// "IOS", "Android" or "Desktop".
    static std::string GetPlatformString();

    /// 32 upper-case hexadecimal digits.
    static std::string EncodingToMd5(std::string_view data);
    static std::string EncodingToMd5ByByte(std::span<const uint8_t> bytes);
    /// In place.
    static std::span<uint8_t> ReverseBytes(std::span<uint8_t> bytes);

    /// In screen pixels. An unknown finger gives a warning and the mouse position.
    static Vec3 getTouchPosById(int touchId);
    /// Writes x and y only.
    static PointExpand& getTouchExpandPosById(int touchId, PointExpand& outPos);
    /// The first finger other than `oldTouchId`, or the mouse when no finger is down, or else `noTouchId`.
    static int getCurrentTouchDownId(int oldTouchId, PointExpand& outTouchPos);
    static bool checkTouchIdHasUp(int touchId);
};

}  // namespace cb
