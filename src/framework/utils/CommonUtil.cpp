/*
 * Turns clock readings into time stamps, hashes bytes to hexadecimal text, and answers touch
 * queries with the mouse standing in when no finger applies.
 */
#include "framework/utils/CommonUtil.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include "engine/core/Clock.h"
#include "engine/core/Numbers.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "framework/bytes/Bytes.h"
#include "framework/services/LogsManager.h"

namespace cb {

namespace {

void writeXY(Vec2 position, PointExpand& outPos) {
    outPos.x = position.x;
    outPos.y = position.y;
}

}  // namespace

int64_t CommonUtil::GetTimeMiniStamp() {
    // Rounds to the nearest millisecond, with halves to the even one.
    return toInt<int64_t>(roundHalfEven(Clock::nowMs()));
}

double CommonUtil::GetMiniStampToTs() {
    return Clock::nowMs();
}

std::string CommonUtil::GetTimeStamp() {
    // 1500 ms and 2500 ms both give "2", so the stamp can be up to half a second ahead of the
    // clock.
    return std::to_string(toInt<int64_t>(roundHalfEven(Clock::nowMs() / 1000)));
}

double CommonUtil::GetWeiMiaoToTs() {
    constexpr double secondsFromYearOneTo1970 = 62135596800;
    constexpr double ticksPerMs = 10000;
    const double now = Clock::nowMs();
    // An offset of one hour adds 36000000000 ticks. At this magnitude a double moves in steps of
    // 128 ticks, so single ticks are lost.
    return (now + (secondsFromYearOneTo1970 + Device::utcOffsetSeconds(now / 1000)) * 1000) * ticksPerMs;
}

std::string CommonUtil::GetPlatformString() {
    const Platform platform = Device::facts().platform;
    if (platform == Platform::IOS) return "IOS";
    return platform == Platform::Android ? "Android" : "Desktop";
}

std::string CommonUtil::EncodingToMd5(std::string_view data) {
    return EncodingToMd5ByByte(bytesOf(data));
}

std::string CommonUtil::EncodingToMd5ByByte(std::span<const uint8_t> bytes) {
    std::array<uint8_t, 16> digest{};
    if (!EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr)) {
        throw std::runtime_error("MD5 is not available");
    }
    // The format applies to each byte, and the padding keeps the length at 32: the byte 10 gives
    // "0A", not "A".
    return fmt::format("{:02X}", fmt::join(digest, ""));
}

std::span<uint8_t> CommonUtil::ReverseBytes(std::span<uint8_t> bytes) {
    std::ranges::reverse(bytes);
    return bytes;
}

Vec3 CommonUtil::getTouchPosById(int touchId) {
    if (touchId != mouseTouchId) {
        if (const Touch* touch = Input::findTouch(touchId)) return {touch->position, 0};
        LogsManager::warn("__没有找到匹配的touchId:", touchId);
    }
    // Reached for the mouse id without a warning, and for an unknown finger after one.
    return {Input::mousePosition(), 0};
}

PointExpand& CommonUtil::getTouchExpandPosById(int touchId, PointExpand& outPos) {
    writeXY(getTouchPosById(touchId), outPos);
    return outPos;
}

int CommonUtil::getCurrentTouchDownId(int oldTouchId, PointExpand& outTouchPos) {
    if (Input::touches().empty()) {
        writeXY(Input::mousePosition(), outTouchPos);
        return mouseTouchId;
    }
    for (const Touch& touch : Input::touches()) {
        if (touch.fingerId == oldTouchId) continue;
        writeXY(touch.position, outTouchPos);
        return touch.fingerId;
    }
    LogsManager::warn("___不应该走到这里");
    // Reached when `oldTouchId` is the only finger down; `outTouchPos` is then left as it was.
    return noTouchId;
}

bool CommonUtil::checkTouchIdHasUp(int touchId) {
    const Touch* touch = touchId == mouseTouchId ? nullptr : Input::findTouch(touchId);
    // A finger that is no longer listed counts as up, and so does the mouse id, for which none is
    // looked up.
    return !touch || touch->isOver();
}

}  // namespace cb
