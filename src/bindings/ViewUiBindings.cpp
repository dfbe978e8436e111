/*
 * Publishes the project's own UI components to scripts: the loading screen, effects, masks, event
 * passing, sprite switching and the alpha modals. It is a single list of registrations in which
 * each type names its base, either Component, Graphic or another type of the list.
 */
#include "bindings/Bindings.h"
#include "engine/scene/SceneObject.h"
#include "engine/script/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "view/ui/AlphaModalExpandFW.h"
#include "view/ui/LoadingUI.h"
#include "view/ui/MaskExpand.h"
#include "view/ui/PassMouseEvent.h"
#include "view/ui/SpriteSwitch.h"
#include "view/ui/UIEffectExpand.h"

namespace cb {

void bindViewUi(ScriptModule& module) {
    // showLoading and closeLoading are called on the type itself, while the methods need an
    // object, which instance hands out as a plain pointer; it is null while none is held.
    // currrentProgress is a field, so writing it doesn't run setProgress.
    module.type<LoadingUI, Component>("LoadingUI")
        .staticProperty("instance", [] { return LoadingUI::instance.get(); })
        .function("showLoading", &LoadingUI::showLoading, acceptsNull())
        .function("closeLoading", &LoadingUI::closeLoading)
        .method("setProgress", &LoadingUI::setProgress)
        .method("addProgress", &LoadingUI::addProgress)
        .method("SetHintState", &LoadingUI::SetHintState)
        .field("img_progress", &LoadingUI::img_progress)
        .field("img_bar", &LoadingUI::img_bar)
        .field("label_des", &LoadingUI::label_des)
        .field("label_des_1", &LoadingUI::label_des_1)
        .field("label_progress", &LoadingUI::label_progress)
        .field("label_hint", &LoadingUI::label_hint)
        .field("btn_tishi", &LoadingUI::btn_tishi)
        .field("imgWid", &LoadingUI::imgWid)
        .field("currrentProgress", &LoadingUI::currrentProgress);

    // Only methods are bound, so a script steers the effect through calls and can't reach its
    // fields.
    module.type<UIEffectExpand, Component>("UIEffectExpand")
        .method("SetTarget", &UIEffectExpand::SetTarget)
        .method("Play", &UIEffectExpand::Play)
        .method("Stop", &UIEffectExpand::Stop)
        .method("ResetAnimation", &UIEffectExpand::ResetAnimation);

    module.type<MaskExpand, Component>("MaskExpand")
        .method("SetTarget", &MaskExpand::SetTarget)
        .method("setBorderAlpha", &MaskExpand::setBorderAlpha)
        .method("SetOnClick", &MaskExpand::SetOnClick);

    // A script creates one with an integer. Afterwards it can write count directly or go through
    // setPassCount.
    module.type<PassMouseEvent, Component>("PassMouseEvent")
        .constructor<int>()
        .field("count", &PassMouseEvent::count)
        .method("setPassCount", &PassMouseEvent::setPassCount);

    module.type<SpriteSwitch, Component>("SpriteSwitch").method("SwitchState", &SpriteSwitch::SwitchState);

    // Has no members of its own to offer, but it links AlphaModalExpand below to Graphic, and so
    // to color, material and the rest.
    module.type<AlphaModalExpandFW, Graphic>("AlphaModalExpandFW");
    module.type<AlphaModalExpand, AlphaModalExpandFW>("AlphaModalExpand");
}

}  // namespace cb
