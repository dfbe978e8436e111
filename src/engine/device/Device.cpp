/*
 * Gathers facts about the machine from SDL, Linux system files, environment variables and the
 * network interfaces. The helpers fall back to an empty text, 0 or a default when a source is
 * absent, so `facts()` can be filled on any platform. It is filled once and then handed out by
 * reference, while the folders and the time offset are worked out anew at each call. The device id
 * goes through the stored settings, which need `writableFolder` to be set if it is to last.
 */
#include "engine/device/Device.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>

#include <SDL.h>
#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>

#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "engine/device/StoredSettings.h"

namespace cb {

namespace {

/// The first line of a system file that starts with `prefix`; "" without one.
std::string systemLine(const char* file, std::string_view prefix = {}) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // Every line starts with an empty prefix, so without one this returns the first line.
        if (line.starts_with(prefix)) return line;
    }
    return "";
}

std::string_view environmentVariable(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one look the same to the callers.
    return value ? value : "";
}

Platform currentPlatform() {
    const std::string_view name = SDL_GetPlatform();
    if (name == "Windows") return Platform::Windows;
    if (name == "Mac OS X") return Platform::MacOS;
    if (name == "Android") return Platform::Android;
    if (name == "iOS") return Platform::IOS;
    return name == "Emscripten" ? Platform::WebGL : Platform::Linux;
}

int processorMegahertz() {
    const auto kilohertz = parseInt(systemLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
    // The file counts in kHz: 2400000 becomes 2400.
    if (kilohertz) return *kilohertz / 1000;
    // Without the line, `split` still gives one empty piece, so `back()` has something to read and
    // the result falls to 0.
    return roundToInt(parseDouble(split(systemLine("/proc/cpuinfo", "cpu MHz"), ":").back()).value_or(0));
}

int graphicsVendor() {
    // Base 16 accepts the "0x" in front, so "0x8086" gives 32902; an empty text gives 0.
    return saturate(std::strtol(systemLine("/sys/class/drm/card0/device/vendor").c_str(), nullptr, 16));
}

std::string_view userLocale() {
    // In the order of precedence that POSIX gives them; an empty one is passed over.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const std::string_view locale = environmentVariable(name); !locale.empty()) return locale;
    }
    return "";
}

NetworkReachability currentReachability() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return NetworkReachability::NotReachable;
    bool isConnected = false;
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        // Both flags are masked together: the interface must be running and must not be the
        // loopback, which runs even without a network.
        isConnected |= (entry->ifa_flags & (IFF_RUNNING | IFF_LOOPBACK)) == IFF_RUNNING;
    }
    freeifaddrs(interfaces);
    // A carrier connection is not told apart here; `ViaCarrier` appears only if it is assigned to
    // the facts.
    return isConnected ? NetworkReachability::ViaLocalNetwork : NetworkReachability::NotReachable;
}

}  // namespace

DeviceFacts& Device::facts() {
    static DeviceFacts facts{.platform = currentPlatform(),
                             .model = systemLine("/sys/devices/virtual/dmi/id/product_name"),
                             .processorCount = SDL_GetCPUCount(),
                             .processorFrequency = processorMegahertz(),
                             .graphicsVendorId = graphicsVendor(),
                             .language = languageOf(userLocale()),
                             .reachability = currentReachability()};
    return facts;
}

std::string Device::id() {
    constexpr std::string_view key = "engine.deviceId";
    // An empty stored text counts as no id, so a new one is made.
    if (StoredSettings::getString(key).empty()) {
        std::random_device random;
        // Each of the four 32-bit numbers is padded to 8 hex digits, so the id has 32.
        StoredSettings::setString(
            key, fmt::format("{:08x}", fmt::join(std::array{random(), random(), random(), random()}, "")));
    }
    return StoredSettings::getString(key);
}

std::string Device::programFolder() {
    const std::unique_ptr<char, decltype(&SDL_free)> folder(SDL_GetBasePath(), &SDL_free);
    // SDL ends the path with a separator, and `parent_path` takes just that off: "/opt/game/"
    // becomes "/opt/game".
    return folder ? std::filesystem::path(folder.get()).parent_path().string() : ".";
}

std::string Device::userFolder(std::string_view applicationName) {
    const std::string_view dataHome = environmentVariable("XDG_DATA_HOME");
    if (!dataHome.empty()) return fmt::format("{}/{}", dataHome, applicationName);
    const std::string_view home = environmentVariable("HOME");
    // The XDG default for when its variable is unset.
    return fmt::format("{}/.local/share/{}", home.empty() ? "." : home, applicationName);
}

int Device::utcOffsetSeconds(double unixSeconds) {
    const auto time = toInt<std::time_t>(unixSeconds);
    std::tm local{};
    // Daylight saving at that moment is included, so the offset can differ between summer and
    // winter.
    return localtime_r(&time, &local) ? static_cast<int>(local.tm_gmtoff) : 0;
}

std::string_view Device::nameOf(NetworkReachability reachability) {
    if (reachability == NetworkReachability::NotReachable) return "NotReachable";
    return reachability == NetworkReachability::ViaCarrier ? "ViaCarrier" : "ViaLocalNetwork";
}

std::string Device::languageOf(std::string_view locale) {
    // Drops the encoding and the modifier: "zh_TW.UTF-8" becomes "zh_tw", whose code is "zh".
    const std::string name = toLower(locale.substr(0, locale.find_first_of(".@")));
    std::string code = name.substr(0, name.find_first_of("_-"));
    if (code.empty() || code == "c" || code == "posix" || code == "en") return "English";
    if (code != "zh") return code;
    if (name == code) return "Chinese";
    // A script named outright outweighs the region: "zh_hans_hk" is simplified, though "zh_hk" is
    // traditional.
    const bool isTraditional = !containsText(name, "hans") && (containsText(name, "hant") || name.ends_with("tw") ||
                                                               name.ends_with("hk") || name.ends_with("mo"));
    return isTraditional ? "ChineseTraditional" : "ChineseSimplified";
}

}  // namespace cb
