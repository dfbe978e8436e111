#pragma once

namespace cb {

/// Makes this folder's components known.
void registerUiTypes();

}  // namespace cb
