#pragma once

#include <list>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/Painter.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TextureCache.h"

namespace cb {

/// Draws the scene with OpenGL ES 3: each camera in turn, then the overlay. Needs the graphics context for as long as
/// it lives. Everything may throw `EngineError`.
class Graphics {
public:
    Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    ~Graphics();

    /// Null while there is no graphics context.
    static Graphics* current() { return _current; }

    void drawToWindow();
    /// Opaque, as the window would show it.
    Bitmap drawToBitmap();
    int drawCalls() const { return _drawCalls; }

    void compile(const std::shared_ptr<Shader>& shader);

private:
    class CameraFrame;
    friend class CameraFrame;

    struct Surface {
        unsigned framebuffer;
        Vec2 size;
        bool isTexture = false;  ///< then its colours are premultiplied
    };

    struct QueuedDrawable {
        DrawOrder order;
        float distance;
        size_t arrival;
        const Drawable* drawable;
    };

    void drawFrame(const Surface& screen);
    void drawCamera(const Camera& camera, const Surface& screen);
    /// The camera and those stacked on it.
    void drawLayers(const Camera& camera, const Surface& surface);
    /// Replaces every pixel of the target; a null material copies. `depth` holds the camera's depth.
    void blit(const RenderTarget& source, const RenderTarget& depth, const Surface& destination,
              const Material* material, const Camera& camera);
    void bindTexturesOf(const ShaderProgram& program, const Material* material);
    /// With clear depth and stencil; the colour is what it was.
    std::unique_ptr<RenderTarget> takeSpareTarget(Vec2 size);
    void giveBackTarget(std::unique_ptr<RenderTarget> target);
    void paintPass(const Camera* camera, const Surface& surface);
    void submit(const Surface& surface, std::optional<Color> background);
    void apply(const DrawState& state);
    const ShaderProgram& programFor(const ShaderProgram::Variant& variant);

    static inline Graphics* _current = nullptr;

    TextureCache _textures;
    Painter _painter{_textures};
    std::list<ShaderProgram> _programs;
    std::vector<QueuedDrawable> _queue;
    std::vector<std::unique_ptr<RenderTarget>> _spareTargets;
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    int _framesDrawn = 0;
    int _drawCalls = 0;
};

}  // namespace cb
