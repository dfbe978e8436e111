#pragma once

namespace cb {

/// Makes the components and the kinds of asset of this folder known.
void registerRenderTypes();

}  // namespace cb
