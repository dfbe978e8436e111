#pragma once

#include <string>
#include <string_view>

namespace cb {

enum class Platform { Linux, Windows, MacOS, Android, IOS, WebGL };
enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalNetwork };

/// What the machine tells of itself.
struct DeviceFacts {
    Platform platform = Platform::Linux;
    std::string model;
    int processorCount = 0;
    int processorFrequency = 0;  ///< in MHz; 0 when unknown
    int graphicsVendorId = 0;    ///< the PCI vendor id; 0 when unknown
    /// "ChineseSimplified", "ChineseTraditional", "Chinese", "English", or the code of any other language.
    std::string language;
    NetworkReachability reachability = NetworkReachability::NotReachable;
};

/// The machine that the game runs on, and the game's two folders on it.
class Device {
public:
    /// Found out on first use. Assign to them to pose as another device.
    static DeviceFacts& facts();

    /// Random, made once for each installation and kept in the stored settings.
    static std::string id();

    /// The packaged, read-only data. Neither folder ends in "/".
    static inline std::string dataFolder;
    static inline std::string writableFolder;
    /// The folder that the running program is in.
    static std::string programFolder();
    /// Where the user's system keeps the saved files of an application of that name.
    static std::string userFolder(std::string_view applicationName);

    /// Seconds that local time is ahead of UTC, at that many seconds since 1970.
    static int utcOffsetSeconds(double unixSeconds);

    static std::string_view nameOf(NetworkReachability reachability);
    /// The name that `DeviceFacts::language` has for a locale such as "zh_TW.UTF-8".
    static std::string languageOf(std::string_view locale);
};

}  // namespace cb
