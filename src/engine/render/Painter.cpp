/*
 * Turns rectangles, meshes, sprites and text into one list of clip-space vertices, indices and
 * batches. Each brush is resolved into a `Shading`, which holds the draw state, the matrix and the
 * texture mapping; `add` then transforms the vertices, drops what is off screen and lengthens the
 * last batch if its state is equal. Clips and the stencil enter that state as they stand at the
 * time of the call, so changing them affects only later geometry. `begin` must come before the
 * drawing of a pass, as it sets the matrix and empties the lists.
 */
#include "engine/render/Painter.h"

#include <array>

#include "engine/assets/Sprite.h"
#include "engine/core/Lists.h"
#include "engine/core/Numbers.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureCache.h"

namespace cb {

namespace {

constexpr std::array quadIndices = {0, 1, 2, 0, 2, 3};
constexpr Blend additive{BlendFactor::One, BlendFactor::One};
/// Beyond this, tiles are stretched.
constexpr float mostTilesAcross = 256;

/// A bit for each edge of the screen that the point lies beyond.
int edgesBeyond(const Vec4& clip) {
    // Compares with w instead of dividing by it, so a w of 0 needs no special case. With w = 1,
    // the point x = 3, y = -2 sets bits 2 and 4, which makes 6.
    return (clip.x < -clip.w) | (clip.x > clip.w) << 1 | (clip.y < -clip.w) << 2 | (clip.y > clip.w) << 3;
}

Rect between(Vec2 min, Vec2 max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

/// The four lines that cut a rectangle into nine, along each axis. Borders that do not fit shrink together.
std::array<Vec2, 4> sliceLines(Rect area, Vec2 lowBorder, Vec2 highBorder) {
    // Borders of 8 and 12 in a width of 10 get the factor 0.5 and become 4 and 6, so the middle
    // part has no width. The tiny minimum avoids dividing by zero when there are no borders.
    const Vec2 fit = glm::clamp(area.size() / glm::max(lowBorder + highBorder, 1e-6f), -1.0f, 1.0f);
    return {area.min(), area.min() + lowBorder * fit, area.max() - highBorder * fit, area.max()};
}

}  // namespace

struct Painter::Shading {
    DrawState state;
    Mat4 toClip;
    Vec2 uvScale;
    Vec2 uvOffset;
    Vec4 multiplier;
    Vec4 offset;
    float coverage = 1;
};

void Painter::begin(const Camera* camera, const Mat4& worldToClip, Vec2 targetSize) {
    _camera = camera;
    _worldToClip = worldToClip;
    _targetSize = targetSize;
    _list.vertices.clear();
    _list.indices.clear();
    _list.batches.clear();
    // Clips and masks left open by the last pass must not reach into this one.
    _clips.clear();
    _masks.clear();
    _stencil = {};
}

Painter::Shading Painter::resolve(const Brush& brush, const Mat4& toWorld) {
    static const Material plain;
    const Material& material = brush.material ? *brush.material : plain;
    const Material::Look& look = material.look();
    const bool isCustom = !material.shader()->source.empty();
    // A shader with its own source may sample anywhere, and a scale or offset can carry
    // coordinates past the edge, so in neither case is the cache told that they stay inside.
    const bool staysInsideTexture = !isCustom && look.uvScale == Vec2(1) && look.uvOffset == Vec2(0);

    const Texture* texture = brush.texture ? brush.texture : look.texture;
    const TextureCache::Placement place = _textures.place(texture ? *texture : *Texture::white(), staysInsideTexture);

    // Adding is covering by nothing, so additive and ordinary geometry share their draw calls.
    const bool adds = look.blend == additive;
    // Texture coordinates are mapped into the rectangle where the cache placed the texture: if
    // that spans 0.5 to 0.75, a plain coordinate of 1 becomes 1 * 0.25 + 0.5 = 0.75. Only the
    // innermost clip is needed, since `pushClip` has already cut it to the ones around it.
    return {
        .state = {.customMaterial = isCustom ? &material : nullptr,
                  .texture = place.texture,
                  .blend = adds ? Blend() : look.blend,
                  .writesDepth = material.shader()->writesDepth,
                  .clip = _clips.empty() ? std::nullopt : std::optional(_clips.back()),
                  .stencil = _stencil},
        .toClip = _worldToClip * toWorld,
        .uvScale = look.uvScale * place.uv.size(),
        .uvOffset = look.uvOffset * place.uv.size() + place.uv.min(),
        .multiplier = look.multiplier * brush.tint.toVec4(),
        .offset = look.offset,
        .coverage = adds ? 0.0f : 1.0f,
    };
}

// The indices count from the first vertex of this call. Vertices are appended before it is known
// whether they show, and are taken off again if they do not.
template <class VertexAt>
void Painter::add(const Shading& shading, size_t vertexCount, const VertexAt& vertexAt, std::span<const int> indices) {
    const size_t firstVertex = _list.vertices.size();
    int edgesAllBeyond = ~0;
    for (size_t i = 0; i < vertexCount; ++i) {
        const Vertex vertex = vertexAt(i);
        const Vec4 position = shading.toClip * Vec4(vertex.position, 1);
        // A bit survives only if every vertex lies beyond that same edge. One vertex off to the
        // left (1) and one off to the right (2) leave 0, and the shape is kept because it may
        // cross the screen. Without vertices all bits stay set, so an empty call ends below.
        edgesAllBeyond &= edgesBeyond(position);
        // With a custom material, the last value carries the untransformed position instead of the
        // colour offset.
        _list.vertices.push_back({position, vertex.uv * shading.uvScale + shading.uvOffset, shading.coverage,
                                  vertex.color.toColor().toVec4() * shading.multiplier,
                                  shading.state.customMaterial ? Vec4(vertex.position, 0) : shading.offset});
    }
    if (edgesAllBeyond) return _list.vertices.resize(firstVertex);

    const size_t firstIndex = _list.indices.size();
    addIndices(indices, firstVertex);
    extendBatch(shading.state, firstIndex);
}

void Painter::addIndices(std::span<const int> indices, size_t firstVertex) {
    const size_t vertexCount = _list.vertices.size() - firstVertex;
    // A negative index becomes a huge unsigned number, so one comparison rejects both ends.
    const auto isValid = [&](int index) { return static_cast<size_t>(index) < vertexCount; };
    // One or two indices left over at the end are ignored.
    for (size_t i = 0; i + 3 <= indices.size(); i += 3) {
        const std::span<const int> triangle = indices.subspan(i, 3);
        if (!std::ranges::all_of(triangle, isValid)) continue;
        for (const int index : triangle) _list.indices.push_back(static_cast<uint32_t>(firstVertex + index));
    }
}

void Painter::extendBatch(const DrawState& state, size_t firstIndex) {
    const size_t count = _list.indices.size() - firstIndex;
    if (count == 0) return;
    // Only the last batch may grow; joining an earlier one with the same state would change the
    // drawing order.
    if (_list.batches.empty() || _list.batches.back().state != state) {
        _list.batches.push_back({state, firstIndex, 0});
    }
    _list.batches.back().indexCount += count;
}

void Painter::addRect(const Shading& shading, Rect area, Rect uv) {
    const std::array<Vec2, 4> corners = area.corners(), uvs = uv.corners();
    add(
        shading, corners.size(),
        [&](size_t i) {
            return Vertex{{corners[i], 0}, uvs[i]};
        },
        quadIndices);
}

void Painter::drawTriangles(const Brush& brush, const Mat4& toWorld, std::span<const Vertex> vertices,
                            std::span<const int> indices) {
    add(
        resolve(brush, toWorld), vertices.size(), [&](size_t i) { return vertices[i]; }, indices);
}

void Painter::drawQuads(const Brush& brush, const Mat4& toWorld, std::span<const Vertex> vertices) {
    const Shading shading = resolve(brush, toWorld);
    // Each quad is added by itself, so those off screen are dropped one by one. Fewer than four
    // vertices left over at the end are ignored.
    for (size_t first = 0; first + 4 <= vertices.size(); first += 4) {
        add(
            shading, 4, [&](size_t i) { return vertices[first + i]; }, quadIndices);
    }
}

void Painter::drawMesh(const Brush& brush, const Mat4& toWorld, const Mesh& mesh) {
    const auto vertexAt = [&](size_t i) {
        const auto index = static_cast<std::ptrdiff_t>(i);
        return Vertex{mesh.vertices[i], elementOr(mesh.uvs, index), elementOr(mesh.colors, index)};
    };
    add(resolve(brush, toWorld), mesh.vertices.size(), vertexAt, mesh.triangles);
}

void Painter::drawRect(const Brush& brush, const Mat4& toWorld, Rect area, Rect uv) {
    addRect(resolve(brush, toWorld), area, uv);
}

void Painter::drawSprite(Brush brush, const Mat4& toWorld, const Sprite& sprite, Rect area) {
    brush.texture = sprite.texture.get();
    drawRect(brush, toWorld, area, sprite.uvRect());
}

void Painter::drawSliced(Brush brush, const Mat4& toWorld, const Sprite& sprite, Rect area, float unitsPerPixel) {
    brush.texture = sprite.texture.get();
    const Shading shading = resolve(brush, toWorld);
    const Vec2 low(sprite.border.x, sprite.border.y), high(sprite.border.z, sprite.border.w);
    const auto lines = sliceLines(area, low * unitsPerPixel, high * unitsPerPixel);
    // The same borders cut the texture as cut the area, so that cells pair up. A border of 8
    // pixels at 0.5 units per pixel is 4 units of the area, and 0.125 of a texture 64 pixels wide.
    const auto uvs = sliceLines(sprite.uvRect(), low / sprite.texture->size(), high / sprite.texture->size());
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto cellOf = [&](const std::array<Vec2, 4>& cuts) {
                return between({cuts[column].x, cuts[row].y}, {cuts[column + 1].x, cuts[row + 1].y});
            };
            addRect(shading, cellOf(lines), cellOf(uvs));
        }
    }
}

void Painter::drawTiled(Brush brush, const Mat4& toWorld, const Sprite& sprite, Rect area, float unitsPerPixel) {
    brush.texture = sprite.texture.get();
    const Shading shading = resolve(brush, toWorld);
    // An area 10 wide with tiles of 4 takes 2.5 tiles. The count is made positive, and a negative
    // area size passes into `tileSize` instead.
    const Vec2 tiles = glm::min(glm::abs(area.size() / (sprite.rect.size() * unitsPerPixel)), mostTilesAcross);
    const Vec2 tileSize = area.size() / tiles;
    const Rect uv = sprite.uvRect();
    for (int row = 0; row < ceilToInt(tiles.y); ++row) {
        for (int column = 0; column < ceilToInt(tiles.x); ++column) {
            // The last tile is cut, not squeezed: of 2.5 tiles the third runs from 2 to 2.5 and
            // shows half of the sprite's width.
            const Vec2 start(column, row), end = glm::min(start + 1.0f, tiles);
            addRect(shading, between(area.min() + start * tileSize, area.min() + end * tileSize),
                    between(uv.min(), uv.min() + (end - start) * uv.size()));
        }
    }
}

void Painter::drawText(const Brush& brush, const Mat4& toWorld, const TextLayout& text, bool withTagColors) {
    constexpr float italicSlant = 0.2f;
    // Measures how many pixels one unit of height covers at the text's origin, so that glyphs are
    // requested at their size on screen: 2 pixels per unit and a letter size of 12 ask for 24.
    const float pixelsPerLocalUnit = glm::distance(toScreen(toWorld, {0, 0}), toScreen(toWorld, {0, 1}));
    for (const auto& [character, look, pen] : text.letters()) {
        const Font::Glyph& glyph =
            Font::instance().glyph(character, std::round(pixelsPerLocalUnit * look.size), look.bold);
        if (!glyph.texture) continue;
        // A tag's colour replaces the tint but still takes its alpha, so fading the brush fades
        // tagged letters too.
        const Color tint = withTagColors && look.color ? *look.color * Color{.a = brush.tint.a} : brush.tint;
        // Glyph areas are in units of the letter size, with the pen as origin. For italics the
        // upward axis leans, so a point 1 up moves 0.2 to the right while the baseline stays put.
        const Mat4 emToWorld(toWorld[0] * look.size,
                             (toWorld[1] + toWorld[0] * (look.italic ? italicSlant : 0)) * look.size, toWorld[2],
                             toWorld * Vec4(pen, 0, 1));
        drawRect({brush.material, glyph.texture.get(), tint}, emToWorld, glyph.area);
    }
}

Vec2 Painter::toScreen(const Mat4& toWorld, Vec2 point) const {
    const Vec4 clip = _worldToClip * (toWorld * Vec4(point, 0, 1));
    // Maps -1 to 1 onto the target's pixels: 0.5 on a target 800 wide gives 1.5 * 0.5 * 800 = 600.
    return (Vec2(clip) / clip.w + 1.0f) * 0.5f * _targetSize;
}

void Painter::pushClip(const Mat4& toWorld, Rect area) {
    // All four corners are measured because the matrix may rotate the area; the clip is the
    // upright box around them.
    Vec2 min = toScreen(toWorld, area.min()), max = min;
    for (const Vec2& corner : area.corners()) {
        min = glm::min(min, toScreen(toWorld, corner));
        max = glm::max(max, toScreen(toWorld, corner));
    }
    const Rect outer = _clips.empty() ? between({}, _targetSize) : _clips.back();
    // Clamping to the outer clip means a nested one can never show more. One that lies wholly
    // outside shrinks to no size: 150 to 200 within 0 to 100 becomes 100 to 100.
    _clips.push_back(between(glm::clamp(min, outer.min(), outer.max()), glm::clamp(max, outer.min(), outer.max())));
}

void Painter::popClip() {
    if (!_clips.empty()) _clips.pop_back();
}

// Each of the three steps changes the stencil state, so the batches of a mask's shape hold nothing else.

void Painter::beginMask(bool showShape) {
    // The range of shape batches starts out empty and gets its end in `beginMasked`.
    _masks.push_back({_list.batches.size(), _list.batches.size()});
    _stencil = {_stencil.level, StencilState::Change::Raise, showShape};
}

void Painter::beginMasked() {
    if (_masks.empty()) return;
    _masks.back().endShapeBatch = _list.batches.size();
    // The new mask is already counted, so content of the outermost one is at level 1.
    _stencil = {static_cast<int>(_masks.size())};
}

void Painter::endMask() {
    if (_masks.empty()) return;
    // Draws the shape's batches again to lower the stencil, reusing their indices. The end was
    // fixed earlier, so the appended erasers are not visited themselves, and each batch is copied
    // before its state is changed.
    for (size_t i = _masks.back().firstShapeBatch; i < _masks.back().endShapeBatch; ++i) {
        DrawList::Batch eraser = _list.batches[i];
        eraser.state.stencil = {_stencil.level, StencilState::Change::Lower, false};
        _list.batches.push_back(eraser);
    }
    _masks.pop_back();
    // Back to the level of the masks still open, or 0 if none is.
    _stencil = {static_cast<int>(_masks.size())};
}

}  // namespace cb
