#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/assets/Bitmap.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace cb {

class Camera;
class Material;
class Mesh;
class Sprite;
class TextLayout;
class Texture;
class TextureCache;

struct Vertex {
    Vec3 position;
    Vec2 uv;
    Color32 color;
};

/// What geometry is drawn with. What it points to must last until the frame is drawn.
struct Brush {
    const Material* material = nullptr;  ///< null: as the sprite shader does
    const Texture* texture = nullptr;    ///< null: the material's main texture, or else white
    Color tint;
};

/// Takes the geometry of one camera's pass, back to front, and merges it into as few draw calls as it can. Different
/// materials of the standard shading and different small textures do not break a batch; a clip, a mask, a multiply or
/// screen blend and a shader with its own source do. Geometry that is wholly off screen is dropped.
class Painter {
public:
    explicit Painter(TextureCache& textures) : _textures(textures) {}

    /// Null in the overlay pass, whose world is the screen in pixels.
    const Camera* camera() const { return _camera; }

    /// Three indices for each triangle; one with a bad index is skipped.
    void drawTriangles(const Brush& brush, const Mat4& toWorld, std::span<const Vertex> vertices,
                       std::span<const int> indices);
    /// Four vertices for each quad, in order around it.
    void drawQuads(const Brush& brush, const Mat4& toWorld, std::span<const Vertex> vertices);
    void drawMesh(const Brush& brush, const Mat4& toWorld, const Mesh& mesh);
    void drawRect(const Brush& brush, const Mat4& toWorld, Rect area, Rect uv = {0, 0, 1, 1});

    /// These three use the sprite's texture. `unitsPerPixel` is the size of one of its pixels in `area`'s units.
    void drawSprite(Brush brush, const Mat4& toWorld, const Sprite& sprite, Rect area);
    void drawSliced(Brush brush, const Mat4& toWorld, const Sprite& sprite, Rect area, float unitsPerPixel = 1);
    void drawTiled(Brush brush, const Mat4& toWorld, const Sprite& sprite, Rect area, float unitsPerPixel = 1);

    /// In the colour of the brush's tint, but for the letters that a tag has coloured.
    void drawText(const Brush& brush, const Mat4& toWorld, const TextLayout& text, bool withTagColors = true);

    /// Until `popClip`, nothing shows outside the screen rectangle around `area`. Clips nest.
    void pushClip(const Mat4& toWorld, Rect area);
    void popClip();

    /// A stencil mask: `beginMask`, draw its shape, `beginMasked`, draw what shows only where the shape is not
    /// transparent, `endMask`. Masks nest.
    void beginMask(bool showShape);
    void beginMasked();
    void endMask();

    /// Starts a pass on a target of that many pixels.
    void begin(const Camera* camera, const Mat4& worldToClip, Vec2 targetSize);
    const DrawList& drawList() const { return _list; }

private:
    struct Mask {
        size_t firstShapeBatch;
        size_t endShapeBatch;
    };

    /// A brush, resolved for one submission.
    struct Shading;

    Shading resolve(const Brush& brush, const Mat4& toWorld);
    template <class VertexAt>
    void add(const Shading& shading, size_t vertexCount, const VertexAt& vertexAt, std::span<const int> indices);
    void addRect(const Shading& shading, Rect area, Rect uv);
    void addIndices(std::span<const int> indices, size_t firstVertex);
    void extendBatch(const DrawState& state, size_t firstIndex);
    Vec2 toScreen(const Mat4& toWorld, Vec2 point) const;

    TextureCache& _textures;
    const Camera* _camera = nullptr;
    Mat4 _worldToClip;
    Vec2 _targetSize;
    DrawList _list;
    std::vector<Rect> _clips;
    std::vector<Mask> _masks;
    StencilState _stencil;
};

}  // namespace cb
