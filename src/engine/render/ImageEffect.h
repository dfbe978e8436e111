#pragma once

#include <string>
#include <string_view>

#include "engine/assets/Texture.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace cb {

class Camera;
class Material;

/// The pictures of one camera's rendering, by name, which effects read and write. Only `Graphics` makes them, and they
/// live until the camera is done.
class CameraImages {
public:
    /// What the camera has drawn; what it holds when the effects are done is shown.
    static constexpr std::string_view cameraTarget = "cameraTarget";

    virtual ~CameraImages() = default;

    virtual const Camera& camera() const = 0;
    /// In pixels, shared by all the pictures.
    virtual Vec2 size() const = 0;
    /// Makes a transparent picture of that name, unless there is one. An effect names its own.
    virtual void getTemporary(std::string_view name, TextureFilter filter) = 0;
    virtual void releaseTemporary(std::string_view name) = 0;
    /// Draws `source` over the whole of `destination` through the material, replacing what was there; copies it
    /// with none. The material's shader reads the source as its main texture and the camera's depth through
    /// `depthAt`. Our shaders have one pass, so every `pass` draws it. An unknown name does nothing.
    virtual void blit(std::string_view source, std::string_view destination, const Material* material = nullptr,
                      int pass = 0) = 0;
};

/// Changes its camera's picture after the camera drew it. The enabled ones on the camera's object take turns, in the
/// order they were added: each gets the last one's picture.
class ImageEffect : public Component {
public:
    /// Must fill `destination`, if only by copying `source`.
    virtual void onRenderImage(CameraImages& images, std::string_view source, std::string_view destination) = 0;
};

}  // namespace cb
