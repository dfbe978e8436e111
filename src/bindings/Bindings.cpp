#include "bindings/Bindings.h"

#include "engine/script/ScriptModule.h"

namespace cb {

void bindNativeModule() {
    ScriptModule& module = ScriptModule::named("native");
    if (!module.classes.empty()) return;

    bindScene(module);
    bindPhysics(module);
    bindFramework(module);
}

}  // namespace cb
