/*
 * Lets scripts drive the animated view of a battle role and show or remove models in the
 * interface. The role view is an object with playback controls, while the model functions are
 * called on a class.
 */
#include "battle/presentation/BattleRoleView.h"
#include "battle/presentation/ModelToUIManager.h"
#include "bindings/Bindings.h"
#include "engine/script/Binder.h"

namespace cb {

// Trailing arguments may be omitted.
void bindRoleView(ScriptModule& module) {
    // When left out, the last two arguments of setData are "" and -1, and the last four of play
    // are false, 0, 0 and false.
    module.type<BattleRoleView, Base3DViewExpand>("BattleRoleView")
        .constructor<>()
        .method("setData", &BattleRoleView::setData, defaults("", -1))
        .method("setBodyListByTs", &BattleRoleView::setBodyListByTs)
        .method("play", &BattleRoleView::play, defaults(false, 0, 0, false))
        .method("stop", &BattleRoleView::stop)
        .method("resume", &BattleRoleView::resume)
        .method("setPlaySpeed", &BattleRoleView::setPlaySpeed)
        .method("showOrHideSlot", &BattleRoleView::showOrHideSlot)
        .method("showSlotsByJsonStr", &BattleRoleView::showSlotsByJsonStr);

    module.statics("ModelToUIManager")
        .function("ShowModel", &ModelToUIManager::ShowModel)
        .function("RemoveModel", &ModelToUIManager::RemoveModel);
}

}  // namespace cb
