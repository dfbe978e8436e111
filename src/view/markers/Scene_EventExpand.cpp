/*
 * Names the fields of an event point to `Fields`; `lastView` and `selfName` are left out.
 */
#include "view/markers/Scene_EventExpand.h"

#include "engine/scene/Fields.h"

namespace cb {

void Scene_EventExpand::describe(Fields& fields) {
    fields("eventId", eventId);
    fields("eventKind", eventKind);
    // The empty name fills position 0 because `MyEnum` starts at 1: `move_4` is 2 and its name
    // stands at position 2.
    fields("ani", ani, {"", "move_2", "move_4", "move_6", "move_8"});
    fields("groupId", groupId);
    fields("unLockKind", unLockKind);
    fields("unLockEventsId", unLockEventsId);
    fields("area", area);
    fields("startingPoint", startingPoint);
    fields("patrol", patrol);
    fields("patroArea", patroArea);
    fields("patroAreaPoint", patroAreaPoint);
    fields("showView", showView);
    fields("alignGrid", alignGrid);
    fields("npcId", npcId);
    fields("heroObj", heroObj);
    fields("distanceHero", distanceHero);
    fields("selfGame", selfGame);
}

}  // namespace cb
