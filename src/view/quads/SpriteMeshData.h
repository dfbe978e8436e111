#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/Prefetch.h"
#include "framework/services/PoolKey.h"

namespace cb {

/// One quad of a `QuadMeshComponent`. Corners run bottom left, bottom right, top right, top left. Lengths are in
/// world units unless they are a sprite's, which are in pixels.
struct SpriteMeshData : Object {
    static constexpr int miToPixel = 100;

    /// Without a sprite the quad has no area.
    void initMeshData(int _rootIndex, const Sprite* sp, const std::string& spriteName, float scale);
    void initUvs(const Sprite& sp);
    void updateScale(float scale);
    /// Puts the sprite's pivot at that point.
    void updateVectices(float targetx, float targety);
    /// Asks for the memory of the fields that a move of the quad reads and writes, without waiting for it.
    void prefetchPlace() const;
    void updateColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { color = {r, g, b, a}; }

    std::array<Vec2, 4> uvs;
    float width = 0;
    float height = 0;
    Color32 color;
    /// A move reads the edges and writes the corners, which together fill one cache line: the corners start one.
    alignas(cacheLine) std::array<Vec3, 4> vectices;
    /// The edges, from the quad's position.
    float rect_x = 0, rect_y = 0, rect_right = 0, rect_up = 0;
    Vec2 anchorPos;  ///< the pivot, from the bottom left corner
    std::string name;
    PoolKey cacheKey;   ///< the pool of the records of that name
    int id = -1;        ///< the slot in its component
    int rootIndex = 0;  ///< that component's `renderIndex`
    float spriteTextureWidth = 0;
    float spriteTextureHeight = 0;
    Rect spriteRect;
    float spriteScale = 1;
    Vec2 spritePivot;
};

using QuadPtr = std::shared_ptr<SpriteMeshData>;

}  // namespace cb
