#pragma once

namespace cb {

/// Adds the role viewer's and the test scenes' components to `ComponentTypes`, under their class names.
void registerToolComponents();

}  // namespace cb
