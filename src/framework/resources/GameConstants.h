#pragma once

#include "engine/assets/AssetBundle.h"

namespace cb {

/// The constants of this build.
struct GameConstants {
    /// Names the manifest bundle, the platform's bundle folder and its version lists.
    static constexpr const char* BUNDLE_MANIFEST = "android";
    static constexpr const char* BUNDLE_EXT_NAME = ".bundle";
    /// The bytes to skip at the start of every bundle file but the manifest.
    static constexpr int AB_CONFUSE_LENGTH = AssetBundle::leadingBlockLength;

    /// Makes the version check fetch the remote list whatever the version numbers say.
    static inline bool isForceCheckVersion = false;
};

}  // namespace cb
