/*
 * Passes a formation slot's four numbers to `Fields` by name, `lifeType` as plain int.
 */
#include "view/markers/Battle_FormationExpand.h"

#include "engine/scene/Fields.h"

namespace cb {

void Battle_FormationExpand::describe(Fields& fields) {
    fields("lifeType", lifeType);
    fields("id", id);
    fields("level", level);
    fields("star", star);
}

}  // namespace cb
