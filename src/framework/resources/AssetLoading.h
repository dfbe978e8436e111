#pragma once

#include <memory>

#include "engine/assets/Asset.h"
#include "engine/core/Delegate.h"

namespace cb {

/// The state of a loader's queue: a run may start, one is under way, or the last one found the queue empty.
enum class LoadAssetStep { PreLoad, Loading, Complete };

/// Gets null when the load failed.
template <class T = Asset>
using AssetCallBack = Delegate<void(const std::shared_ptr<T>&)>;

}  // namespace cb
