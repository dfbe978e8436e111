#include "view/ViewComponents.h"

#include "engine/scene/ComponentTypes.h"
#include "view/markers/Battle_FormationExpand.h"
#include "view/markers/Scene_EventExpand.h"
#include "view/markers/Scene_ObstacleExpand.h"
#include "view/markers/Scene_ShowGridExpand.h"
#include "view/ui/AlphaModalExpandFW.h"

namespace cb {

void registerViewComponents() {
    ComponentTypes::add<AlphaModalExpandFW>("AlphaModalExpandFW");

    ComponentTypes::add<Battle_FormationExpand>("Battle_FormationExpand");
    ComponentTypes::add<Scene_EventExpand>("Scene_EventExpand");
    ComponentTypes::add<Scene_ObstacleExpand>("Scene_ObstacleExpand");
    ComponentTypes::add<Scene_ShowGridExpand>("Scene_ShowGridExpand");
}

}  // namespace cb
