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
    /// Asks for the memory that `aheadObject` and `aheadPlace` name, without waiting for it.
    void prefetchAhead() const;
    void updateColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { color = {r, g, b, a}; }

    std::array<Vec2, 4> uvs;
    float width = 0;
    float height = 0;
    Color32 color;
    // What a move reads lies on one cache line, and the corners that it writes on the next.
    /// The edges, from the quad's position.
    alignas(cacheLine) float rect_x = 0;
    float rect_y = 0, rect_right = 0, rect_up = 0;
    int id = -1;        ///< the slot in its component
    int rootIndex = 0;  ///< that component's `renderIndex`
    /// Hints from whoever moves the quad, for its next move: the object it will read and where it will read it, which a
    /// walk over many quads asks for ahead (`prefetchAhead`) without waiting for this line and the one it came through.
    /// Nothing is read through them, so they may name what has gone.
    ObjectId aheadObject;
    const void* aheadPlace = nullptr;
    alignas(cacheLine) std::array<Vec3, 4> vectices;
    Vec2 anchorPos;  ///< the pivot, from the bottom left corner
    std::string name;
    PoolKey cacheKey;  ///< the pool of the records of that name
    float spriteTextureWidth = 0;
    float spriteTextureHeight = 0;
    Rect spriteRect;
    float spriteScale = 1;
    Vec2 spritePivot;
};

using QuadPtr = std::shared_ptr<SpriteMeshData>;

}  // namespace cb
