#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Value.h"

namespace cb {

using CommonCallBack0 = Delegate<void()>;
using CommonCallBack1 = Delegate<void(const Value&)>;
using CommonCallBackN = Delegate<void(const Values&)>;

}  // namespace cb
