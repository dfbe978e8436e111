/*
 * Stores the mask's one setting under the name `showGraphic`.
 */
#include "engine/ui/Mask.h"

#include "engine/scene/Fields.h"

namespace cb {

void Mask::describe(Fields& fields) {
    fields("showGraphic", showGraphic);
}

}  // namespace cb
