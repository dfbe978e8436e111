/*
 * Draws depth-based fog over a camera's picture. Enabling the effect switches on the camera's
 * depth texture and disabling it switches that off. Each image callback copies the current fog
 * fields into the material before blitting through it, so a field changed at run time shows in the
 * next picture.
 */
#include "view/effects/FogWithDepthTexCtrl.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

namespace cb {

Camera* FogWithDepthTexCtrl::MyCamera() {
    if (!myCamera) myCamera = object().getComponent<Camera>();
    return myCamera.get();
}

SceneObject* FogWithDepthTexCtrl::MyCameraTran() {
    // Without a camera this stays null, and the search is made again at the next call.
    if (!myCameraTran && MyCamera()) myCameraTran = &MyCamera()->object();
    return myCameraTran.get();
}

void FogWithDepthTexCtrl::describe(Fields& fields) {
    ScreenEffectBase::describe(fields);
    fields("fogDensity", fogDensity);
    fields("fogColor", fogColor);
    fields("fogCenterX", fogCenterX);
    fields("fogCenterY", fogCenterY);
    fields("fogCullRange", fogCullRange);
}

void FogWithDepthTexCtrl::onCreate() {
    ScreenEffectBase::onCreate();
    // The base has already looked up a shader named by the template, so the default fills in only
    // where that left none.
    if (!shader) shader = Shader::find(ShaderNames::depthFog);
}

void FogWithDepthTexCtrl::onEnable() {
    if (Camera* camera = MyCamera()) camera->depthTexture = true;
}

void FogWithDepthTexCtrl::onDisable() {
    if (Camera* camera = MyCamera()) camera->depthTexture = false;
}

void FogWithDepthTexCtrl::onRenderImage(CameraImages& images, std::string_view source, std::string_view destination) {
    const std::shared_ptr<cb::Material>& fog = Material();
    // With no material the picture is still copied on unchanged, so the destination is filled
    // either way.
    if (!fog) return images.blit(source, destination);
    fog->setFloat("_FogDensity", fogDensity);
    fog->setColor("_FogColor", fogColor);
    fog->setFloat("_FogCenterX", fogCenterX);
    fog->setFloat("_FogCenterY", fogCenterY);
    fog->setFloat("_FogCullRange", fogCullRange);
    images.blit(source, destination, fog.get());
}

}  // namespace cb
