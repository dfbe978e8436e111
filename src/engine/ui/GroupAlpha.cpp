#include "engine/ui/GroupAlpha.h"

#include "engine/scene/Fields.h"

namespace cb {

void GroupAlpha::describe(Fields& fields) {
    fields("alpha", alpha);
    fields("interactable", interactable);
    fields("blocksRaycasts", blocksRaycasts);
}

}  // namespace cb
