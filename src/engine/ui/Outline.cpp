/*
 * Stores an outline's colour and distance; nothing is drawn here.
 */
#include "engine/ui/Outline.h"

#include "engine/scene/Fields.h"

namespace cb {

void Outline::describe(Fields& fields) {
    fields("color", color);
    fields("distance", distance);
}

}  // namespace cb
