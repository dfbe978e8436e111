#pragma once

namespace cb {

class ScriptModule;

/// Describes the module "native": everything that scripts can see. Only the first call does anything.
void bindNativeModule();

void bindScene(ScriptModule& module);
void bindAssets(ScriptModule& module);
void bindRender(ScriptModule& module);
void bindPhysics(ScriptModule& module);
void bindUi(ScriptModule& module);
void bindAnimation(ScriptModule& module);
void bindFramework(ScriptModule& module);
void bindUpdate(ScriptModule& module);
void bindView(ScriptModule& module);
void bindColor(ScriptModule& module);
void bindPlatform(ScriptModule& module);
void bindRoleView(ScriptModule& module);
void bindGrid(ScriptModule& module);
void bindBattle(ScriptModule& module);
void bindTween(ScriptModule& module);
void bindViewUi(ScriptModule& module);

}  // namespace cb
