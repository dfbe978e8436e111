#pragma once

namespace cb {

/// Makes this folder's components and kinds of asset known.
void registerAnimationTypes();

}  // namespace cb
