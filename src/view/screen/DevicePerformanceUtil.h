#pragma once

#include <string>

#include "engine/core/Strings.h"

namespace cb {

class SceneObject;

enum class QualityLevel { Low, Mid, High };

/// Rates the device and picks detail by that; also holds the logical screen that the scripts lay out for.
class DevicePerformanceUtil {
public:
    static constexpr int levelLow = 0;
    static constexpr int levelMiddle = 1;
    static constexpr int levelHigh = 2;
    static constexpr int levelDesktop = 3;

    static constexpr int portrait = 1;
    static constexpr int landscapeLeft = 3;
    static constexpr int landscapeRight = 4;

    static void initScreenAdapter(int wid, int hei, int offsetX, int offsetY);
    /// Screen pixels to a design pixel.
    static float getDevicePixelScale();
    static bool isPc() { return sysName == "win" || sysName == "mac"; }
    static std::string getDeviceModel();

    static int GetDevicePerformanceLevel();
    static bool isLowPerformanceDevice() { return GetDevicePerformanceLevel() == levelLow; }
    static bool isMidPerformanceDevice() { return GetDevicePerformanceLevel() == levelMiddle; }
    static bool isHighPerformanceDevice() { return GetDevicePerformanceLevel() == levelHigh; }
    /// Also applies the level to every object shown by level so far.
    static void SetPerformanceLevel(int level);
    /// Shows those of the children "low", "middle" and "high" that fit the level.
    static void ShowViewByPerformance(SceneObject* view);

    /// Selects one of the engine's quality levels, by index.
    static void ModifySettingsBasedOnPerformance(int lowQuality, int midQuality, int highQuality);
    static void ModifySettingsBasedOnPerformance();
    static void SetQualitySettings(QualityLevel qualityLevel);

    /// On a landscape screen, tells the scripts whenever the device is turned over.
    static void startCheckScreenDeviceOrientation();
    static void CheckScreenDeviceOrientationCB();
    static int getDeviceOrientation() { return deviceOrientation; }
    static int getCurScreenOrientation() { return curScreenOrientation; }

    static inline int width = 0;
    static inline int height = 0;
    static inline int halfWidth = 0;
    static inline int halfHeight = 0;
    static inline int uiOffsetX = 0;
    static inline int uiOffsetY = 0;
    static constexpr int deviceOrientation = landscapeLeft;
    static inline int curScreenOrientation = portrait;
    static inline OptionalText sysName;
    static inline int deviceType = 0;
    static inline int formanceLevel = levelLow;

private:
    static inline bool _hasGetPerformanceLevel = false;
};

}  // namespace cb
