#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/LiveList.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace cb {

enum class ClearMode { SolidColor, DepthOnly };

/// Looks along its object's +z; the object's scale plays no part. Screen points are pixels from the bottom left of
/// the camera's target, with the distance in front of the camera as z.
class Camera : public Component {
public:
    ~Camera() override;

    /// The first live camera that `isMain`; without one, the first that draws to the screen by itself; else null.
    static Camera* main();
    static LiveList<Camera>& allLive();

    bool isMain = false;
    bool orthographic = false;
    float orthographicSize = 5;  ///< half the height of the view, in world units
    float fieldOfView = 60;      ///< vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    /// Cameras draw in ascending depth, those with a target texture first.
    float depth = 0;
    ClearMode clearMode = ClearMode::SolidColor;
    Color backgroundColor{0, 0, 0, 1};
    uint32_t cullingMask = Layers::all;
    /// Null for the screen.
    std::shared_ptr<RenderTexture> targetTexture;
    /// Cameras that draw over this one's picture, in order, and no longer by themselves.
    std::vector<Handle<Camera>> stack;

    /// Stored values.
    bool antiAliasing = false;
    bool postProcessing = true;
    bool depthTexture = false;

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    bool sees(int layer) const { return (cullingMask & Layers::maskOf(layer)) != 0; }
    /// In the `stack` of a live camera.
    bool isStacked() const;

    Mat4 worldToView() const;
    Mat4 projection() const;

    Vec3 worldToScreenPoint(Vec3 worldPoint) const;
    Vec3 screenToWorldPoint(Vec3 screenPoint) const;
    /// Starts on the near plane.
    Ray screenPointToRay(Vec2 screenPoint) const;

    void describe(Fields& fields) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    /// Half the width and height of the view at that distance.
    Vec2 halfExtentAt(float distance) const;

    /// A template's way to give the mask, by layer names.
    std::vector<std::string> _onlyLayers;
    std::vector<std::string> _exceptLayers;
    LiveSlot _slot;
};

}  // namespace cb
