/*
 * Works out a quad's geometry from its sprite. `initMeshData` takes the uvs and pixel sizes,
 * `updateScale` turns them into edges relative to the pivot, and `updateVectices` adds a position
 * to those edges. A change of scale therefore shows in the corners only after the next
 * `updateVectices`.
 */
#include "view/quads/SpriteMeshData.h"

#include "engine/core/Prefetch.h"

namespace cb {

void SpriteMeshData::initMeshData(int _rootIndex, const Sprite* sp, const std::string& spriteName, float scale) {
    rootIndex = _rootIndex;
    // A record reused for the same name keeps its uvs; an empty name cannot prove a match, so it
    // reads them again.
    if (sp && (name != spriteName || name.empty())) initUvs(*sp);
    if (sp) name = spriteName;

    const Vec2 pixels = sp ? (uvs[2] - uvs[0]) * sp->texture->size() : Vec2();
    spriteTextureWidth = pixels.x;
    spriteTextureHeight = pixels.y;
    spriteRect = sp ? sp->rect : Rect();
    spritePivot = sp ? sp->pivot : Vec2();
    updateScale(scale);
    color = {255, 255, 255, 255};
}

void SpriteMeshData::initUvs(const Sprite& sp) {
    // Starts inside out, so that the first corner within 0 to 1 replaces both limits.
    Vec2 min(1), max(0);
    for (const Vec2& corner : sp.uv()) {
        min = glm::min(min, corner);
        max = glm::max(max, corner);
    }
    uvs = {min, {max.x, min.y}, max, {min.x, max.y}};
}

void SpriteMeshData::updateScale(float scale) {
    spriteScale = scale;
    const float unitsPerPixel = scale / miToPixel;
    width = spriteTextureWidth * unitsPerPixel;
    height = spriteTextureHeight * unitsPerPixel;
    // The pivot is rescaled from the sprite's rect to the pixels its uvs cover. With 50 pixels
    // covered, a rect 100 wide and a pivot at 40, it lies at 20 pixels, or 0.2 units at scale 1.
    // An empty rect would divide by zero.
    anchorPos.x = spriteRect.width > 0 ? spriteTextureWidth / spriteRect.width * spritePivot.x * unitsPerPixel : 0;
    anchorPos.y = spriteRect.height > 0 ? spriteTextureHeight / spriteRect.height * spritePivot.y * unitsPerPixel : 0;
    rect_x = -anchorPos.x;
    rect_y = -anchorPos.y;
    rect_right = width - anchorPos.x;
    rect_up = height - anchorPos.y;
}

void SpriteMeshData::updateVectices(float targetx, float targety) {
    vectices = {Vec3(targetx + rect_x, targety + rect_y, 0), Vec3(targetx + rect_right, targety + rect_y, 0),
                Vec3(targetx + rect_right, targety + rect_up, 0), Vec3(targetx + rect_x, targety + rect_up, 0)};
}

void SpriteMeshData::prefetchPlace() const {
    prefetchLine(&rect_x);
    prefetchLineToWrite(&vectices);
}

void SpriteMeshData::prefetchAhead() const {
    Object::prefetchEntry(aheadObject);
    if (aheadPlace) prefetchLine(aheadPlace);
}

}  // namespace cb
