#pragma once

#include <array>
#include <string>

#include "engine/core/Json.h"

namespace cb {

/// The events by which the version check reports to the scripts.
struct VersionConst {
    static constexpr const char* VERSIONUPDATE_STATUS = "VERSION_STATUS";
    static constexpr const char* VERSIONUPDATE_PROCESS = "VERSION_PROCESS";
    static constexpr const char* VERSIONUPDATE_COMPLETE = "VERSIONUPDATE_COMPLETE";
};

/// {"version": number as text, "map": {bundle name: {"path", "size", "crc", and in memory "type"}}}.
using VersionList = Json;

/// One bundle to download: its manifest name, its new path below the bundle folder without the suffix, its size in
/// bytes as decimal text and its CRC text.
using BundleLoadEntry = std::array<std::string, 4>;

}  // namespace cb
