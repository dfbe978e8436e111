/*
 * Fills `ComponentTypes` with the view layer's component types in a single function: UI and
 * collider types first, then effects and environment, then scene markers. One line takes another
 * route, since the hologram effect adds a pipeline kind instead of a component.
 */
#include "view/ViewComponents.h"

#include "engine/scene/ComponentTypes.h"
#include "view/colliders/ColliderListenerExpand.h"
#include "view/effects/FogWithDepthTexCtrl.h"
#include "view/effects/HologramBlockRenderFeature.h"
#include "view/environment/Model_LoadBaked.h"
#include "view/environment/Scene_ConfigExpand.h"
#include "view/markers/Battle_FormationExpand.h"
#include "view/markers/Scene_EventExpand.h"
#include "view/markers/Scene_ObstacleExpand.h"
#include "view/markers/Scene_ShowGridExpand.h"
#include "view/ui/AlphaModalExpandFW.h"
#include "view/ui/LanguageExpand.h"
#include "view/ui/LoadingUI.h"
#include "view/ui/MaskExpand.h"
#include "view/ui/PassMouseEvent.h"
#include "view/ui/SpriteRendererExpand.h"
#include "view/ui/SpriteSwitch.h"
#include "view/ui/UIEffectExpand.h"

namespace cb {

void registerViewComponents() {
    // The type argument and the string are written separately, so the compiler cannot catch a
    // mismatch between them; a rename has to change both.
    ComponentTypes::add<AlphaModalExpandFW>("AlphaModalExpandFW");
    ComponentTypes::add<AlphaModalExpand>("AlphaModalExpand");
    ComponentTypes::add<ColliderListenerExpand>("ColliderListenerExpand");
    ComponentTypes::add<LanguageExpand>("LanguageExpand");
    ComponentTypes::add<LoadingUI>("LoadingUI");
    ComponentTypes::add<MaskExpand>("MaskExpand");
    ComponentTypes::add<PassMouseEvent>("PassMouseEvent");
    ComponentTypes::add<SpriteRendererExpand>("SpriteRendererExpand");
    ComponentTypes::add<SpriteSwitch>("SpriteSwitch");
    ComponentTypes::add<UIEffectExpand>("UIEffectExpand");

    ComponentTypes::add<FogWithDepthTexCtrl>("FogWithDepthTexCtrl");
    // This goes through the class's own static function and not through `add`, so no component
    // name is registered for it here.
    HologramBlockRenderFeature::addPipelineKind();
    ComponentTypes::add<Model_LoadBaked>("Model_LoadBaked");
    ComponentTypes::add<Scene_ConfigExpand>("Scene_ConfigExpand");

    ComponentTypes::add<Battle_FormationExpand>("Battle_FormationExpand");
    ComponentTypes::add<Scene_EventExpand>("Scene_EventExpand");
    ComponentTypes::add<Scene_ObstacleExpand>("Scene_ObstacleExpand");
    ComponentTypes::add<Scene_ShowGridExpand>("Scene_ShowGridExpand");
}

}  // namespace cb
