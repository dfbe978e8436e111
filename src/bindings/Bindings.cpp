/*
 * Fills the script module "native" by running the binders of the engine, framework and battle in a
 * fixed order.
 */
#include "bindings/Bindings.h"

#include "engine/script/ScriptModule.h"

namespace cb {

void bindNativeModule() {
    ScriptModule& module = ScriptModule::named("native");
    // A module that already has classes is left alone, so repeated calls register nothing twice.
    if (!module.classes.empty()) return;

    bindScene(module);
    bindAssets(module);
    bindRender(module);
    bindPhysics(module);
    bindUi(module);
    bindAnimation(module);
    bindFramework(module);
    bindUpdate(module);
    bindView(module);
    bindColor(module);
    bindPlatform(module);
    bindRoleView(module);
    bindGrid(module);
    bindBattle(module);
    bindTween(module);
    bindViewUi(module);
}

}  // namespace cb
