#pragma once

#include "engine/render/Camera.h"
#include "view/effects/ScreenEffectBase.h"

namespace cb {

/// Fog over its camera's picture, thicker with distance, from the camera's depth. A template may leave out "shader"
/// for the game's own fog.
class FogWithDepthTexCtrl : public ScreenEffectBase {
public:
    float fogDensity = 1;
    Color fogColor{1, 1, 1, 1};
    /// Where the fog thins out, in parts of the screen from the bottom left, and how far from there it is whole.
    float fogCenterX = 0.5f;
    float fogCenterY = 0.5f;
    float fogCullRange = 0.1f;

    /// The camera on the same object, found on first use; null without one.
    Camera* MyCamera();
    SceneObject* MyCameraTran();

    void describe(Fields& fields) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onRenderImage(CameraImages& images, std::string_view source, std::string_view destination) override;

private:
    Handle<Camera> myCamera;
    Handle<SceneObject> myCameraTran;
};

}  // namespace cb
