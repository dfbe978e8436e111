#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"

namespace cb {

/// The archive that `AssetBundle` reads, without a leading block. Throws `PackError`.
std::string writeBundle(std::string_view name, std::span<const AssetSource> assets);

}  // namespace cb
