#pragma once

namespace cb {

/// Adds the toolkit's components to `ComponentTypes`, under their class names.
void registerViewComponents();

}  // namespace cb
