#pragma once

#include "engine/scene/Component.h"

namespace cb {

/// A component that does nothing itself: a place to run routines on.
class EmptyBehaviour : public Component {};

}  // namespace cb
