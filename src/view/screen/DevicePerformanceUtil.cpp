/*
 * Rates the device once from its hardware facts, or takes a level set from outside, and derives
 * detail from that level. `ShowViewByPerformance` switches a view's children by level and
 * remembers the view, so that `SetPerformanceLevel` can switch it again later. The quality
 * functions map the same level to engine settings. Apart from this, the logical screen size is
 * stored here and landscape turns are polled and reported to the scripts.
 */
#include "view/screen/DevicePerformanceUtil.h"

#include <fmt/format.h>

#include "engine/core/Lists.h"
#include "engine/device/Device.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/LogsManager.h"
#include "framework/services/MessageManager.h"
#include "framework/services/TimerManager.h"
#include "view/wrappers/ViewTools.h"

namespace cb {
namespace {

constexpr std::array<std::string_view, 3> _levelToNameArr{"low", "middle", "high"};

// Holds handles, not ownership: a view may be gone while its entry remains, until the next new
// view is added.
std::vector<Handle<SceneObject>> _cacheAllPerformanceView;

const char* systemNameOf(Platform platform) {
    switch (platform) {
        case Platform::MacOS: return "mac";
        case Platform::Android: return "android";
        case Platform::IOS: return "ios";
        case Platform::WebGL: return "webgl";
        // Any platform not named above counts as "win", and so `isPc` is true for it.
        default: return "win";
    }
}

int rate(const DeviceFacts& device) {
    constexpr int integratedGraphicsVendor = 32902;
    constexpr int enoughCores = 4;
    constexpr int middleMegahertz = 2150;
    constexpr int highMegahertz = 2400;

    // One weak point is enough for the low level, whatever the other facts say. Otherwise the
    // clock decides: four cores at 2300 MHz rate middle, at 2400 high, and at 2149 low.
    const bool isWeak = device.graphicsVendorId == integratedGraphicsVendor || device.processorCount < enoughCores ||
                        device.processorFrequency < middleMegahertz;
    if (isWeak) return DevicePerformanceUtil::levelLow;
    return device.processorFrequency < highMegahertz ? DevicePerformanceUtil::levelMiddle
                                                     : DevicePerformanceUtil::levelHigh;
}

}  // namespace

void DevicePerformanceUtil::initScreenAdapter(int wid, int hei, int offsetX, int offsetY) {
    width = wid;
    height = hei;
    // Integer division drops the half: a width of 641 gives 320.
    halfWidth = wid / 2;
    halfHeight = hei / 2;
    uiOffsetX = offsetX;
    uiOffsetY = offsetY;
    deviceType = static_cast<int>(Device::facts().platform);
    sysName = systemNameOf(Device::facts().platform);
}

float DevicePerformanceUtil::getDevicePixelScale() {
    constexpr float designShortSide = 640;
    constexpr float designLongSide = 1136;
    // The screen's width is compared with the design side that lies along it: 2272 pixels across
    // in landscape give 2, as do 1280 across in portrait. A square screen counts as portrait.
    return Screen::size().x / (Screen::width > Screen::height ? designLongSide : designShortSide);
}

std::string DevicePerformanceUtil::getDeviceModel() {
    return Device::facts().model;
}

int DevicePerformanceUtil::GetDevicePerformanceLevel() {
    if (_hasGetPerformanceLevel) return formanceLevel;
    // Returns without setting the flag, so Windows stays at the desktop level until
    // `SetPerformanceLevel` sets another.
    if (Device::facts().platform == Platform::Windows) return formanceLevel = levelDesktop;
    formanceLevel = rate(Device::facts());
    _hasGetPerformanceLevel = true;
    LogsManager::echo(fmt::format("formanceLevel:{0}", formanceLevel));
    return formanceLevel;
}

void DevicePerformanceUtil::SetPerformanceLevel(int level) {
    formanceLevel = level;
    // Set before the walk, because `ShowViewByPerformance` asks for the level and would otherwise
    // rate the device and overwrite the one just given.
    _hasGetPerformanceLevel = true;
    walkBackward(_cacheAllPerformanceView, [](Handle<SceneObject> view) { ShowViewByPerformance(view.get()); });
}

void DevicePerformanceUtil::ShowViewByPerformance(SceneObject* view) {
    if (!view) return;
    if (!contains(_cacheAllPerformanceView, Handle(view))) {
        // Entries of vanished views are dropped only when a new one is added. During the walk in
        // `SetPerformanceLevel` the views are already known, so the list does not change under it.
        std::erase_if(_cacheAllPerformanceView, [](Handle<SceneObject> known) { return !known; });
        _cacheAllPerformanceView.emplace_back(view);
    }

    // "high" adds to "middle", while "low" stands in for both.
    const int level = GetDevicePerformanceLevel();
    // Level 0 shows only "low", level 1 only "middle", and levels 2 and 3 both "middle" and
    // "high".
    const std::array isShown{level == levelLow, level >= levelMiddle, level >= levelHigh};
    for (size_t i = 0; i < isShown.size(); ++i) {
        if (SceneObject* child = ViewTools::getChildByName(view, _levelToNameArr[i])) {
            child->setActive(isShown[i]);
        } else {
            LogsManager::echo("对象" + view->name() + "没有设置low,middle,high3个层级");
        }
    }
}

void DevicePerformanceUtil::ModifySettingsBasedOnPerformance(int lowQuality, int midQuality, int highQuality) {
    const std::array qualities{lowQuality, midQuality, highQuality};
    // The desktop level, 3, lies past the end of the three choices and keeps the current quality
    // level.
    QualitySettings::level = elementOr(qualities, GetDevicePerformanceLevel(), QualitySettings::level);
}

void DevicePerformanceUtil::ModifySettingsBasedOnPerformance() {
    // The desktop level becomes a value above `High`, which `SetQualitySettings` turns away, so
    // the settings stay as they are.
    SetQualitySettings(static_cast<QualityLevel>(GetDevicePerformanceLevel()));
}

void DevicePerformanceUtil::SetQualitySettings(QualityLevel qualityLevel) {
    if (qualityLevel < QualityLevel::Low || qualityLevel > QualityLevel::High) return;
    const bool isLow = qualityLevel == QualityLevel::Low;
    const bool isHigh = qualityLevel == QualityLevel::High;
    QualitySettings::pixelLightCount = isLow ? 2 : 4;
    if (isLow) QualitySettings::textureMipLimit = 1;
    // The middle level fails both tests and gets the last value, 2; the choice of shadows below
    // works the same way and gives it hard shadows only.
    QualitySettings::antiAliasing = isHigh ? 8 : isLow ? 0 : 2;
    QualitySettings::softParticles = isHigh;
    QualitySettings::realtimeReflectionProbes = !isLow;
    QualitySettings::billboardsFaceCameraPosition = !isLow;
    QualitySettings::shadows = isHigh ? ShadowQuality::All : isLow ? ShadowQuality::Disable : ShadowQuality::HardOnly;
    QualitySettings::vSyncCount = isLow ? 0 : 2;
}

void DevicePerformanceUtil::startCheckScreenDeviceOrientation() {
    constexpr int pollMilliseconds = 10;
    // Decided once, at the call: a screen that is not wider than high at that moment gets no
    // timer.
    if (Screen::width <= Screen::height) return;
    TimerManager::instance().add(&CheckScreenDeviceOrientationCB, {}, pollMilliseconds, INT32_MAX);
}

void DevicePerformanceUtil::CheckScreenDeviceOrientationCB() {
    const int orientation = static_cast<int>(Screen::orientation);
    const bool isLandscape = orientation == landscapeLeft || orientation == landscapeRight;
    // Portrait readings are passed over without being stored, so going from left to portrait and
    // back to left reports nothing, while left to right does. As the stored value starts as
    // portrait, the first landscape reading is reported too.
    if (!isLandscape || orientation == curScreenOrientation) return;
    // Stored before the message goes out, so that a handler asking for the current orientation
    // gets the new one.
    curScreenOrientation = orientation;
    MessageManager::callTsByJsData("FRAMEWORKEVENT_SCREENORIENTATION_CHANGE");
}

}  // namespace cb
