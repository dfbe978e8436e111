#include "view/ViewComponents.h"

#include "engine/scene/ComponentTypes.h"
#include "view/effects/FogWithDepthTexCtrl.h"
#include "view/environment/Model_LoadBaked.h"
#include "view/environment/Scene_ConfigExpand.h"
#include "view/markers/Battle_FormationExpand.h"
#include "view/markers/Scene_EventExpand.h"
#include "view/markers/Scene_ObstacleExpand.h"
#include "view/markers/Scene_ShowGridExpand.h"
#include "view/ui/AlphaModalExpandFW.h"

namespace cb {

void registerViewComponents() {
    ComponentTypes::add<AlphaModalExpandFW>("AlphaModalExpandFW");

    ComponentTypes::add<FogWithDepthTexCtrl>("FogWithDepthTexCtrl");
    ComponentTypes::add<Model_LoadBaked>("Model_LoadBaked");
    ComponentTypes::add<Scene_ConfigExpand>("Scene_ConfigExpand");

    ComponentTypes::add<Battle_FormationExpand>("Battle_FormationExpand");
    ComponentTypes::add<Scene_EventExpand>("Scene_EventExpand");
    ComponentTypes::add<Scene_ObstacleExpand>("Scene_ObstacleExpand");
    ComponentTypes::add<Scene_ShowGridExpand>("Scene_ShowGridExpand");
}

}  // namespace cb
