/*
 * Keeps the vertex, colour and index arrays of many quads in step with pooled records, one per
 * slot. Adding a quad takes a record from the pool of its sprite name, places it, and copies it
 * into a freed or new slot. Updates change the record first and then its part of the arrays, and
 * set bits in `hasMeshChange`. `applyMesh` uploads what those bits name and clears them.
 */
#include "view/quads/QuadMeshComponent.h"

#include <algorithm>

#include "engine/core/Lists.h"
#include "engine/core/Prefetch.h"
#include "engine/render/Mesh.h"
#include "framework/services/LogsManager.h"
#include "framework/services/PoolTools.h"

namespace cb {
namespace {

// Caps what `init` reserves at 16384 quads; `len` itself keeps the value passed in.
constexpr int maxVertices = 65536;
// Two triangles that share the diagonal from corner 1 to corner 3. Both run clockwise with y up,
// so they face the same way.
constexpr std::array<int, QuadMeshComponent::triangPointRatio> cornerOrder{0, 3, 1, 1, 3, 2};

}  // namespace

QuadSprite::QuadSprite(std::shared_ptr<Sprite> sprite, std::string_view name)
    : sprite(std::move(sprite)), name(name), cacheKey(QuadMeshComponent::getCacheKey(name)) {}

// The key depends on the name alone, so a pooled record comes back for the same sprite name and
// `initMeshData` can keep its uvs.
PoolKey QuadMeshComponent::getCacheKey(std::string_view spName) {
    static const PoolKey prefix = "meshData";
    return prefix + spName;
}

QuadPtr QuadMeshComponent::getCacheSpriteMeshData(PoolKey cacheKey) {
    // A pool of quads that has run dry makes a quarter as many again as it ever made, and at least four, the one asked
    // for among them: drops that pile up beyond all before then allocate a few times rather than for every quad, and
    // a later battle finds room for a few more than the last, such as a second drop of a rare kind.
    constexpr size_t growth = 4, fewest = 4;
    // After 100 quads made, a dry pool gets 25 more; after 8, a quarter would be 2, so it gets 4.
    if (const Values* spare = PoolTools::getItems(cacheKey); !spare || spare->empty()) {
        PoolTools::stock<SpriteMeshData>(cacheKey, std::max(PoolTools::madeFor(cacheKey) / growth, fewest));
    }
    QuadPtr meshData = PoolTools::getOrMakeShared<SpriteMeshData>(cacheKey);
    meshData->cacheKey = cacheKey;
    return meshData;
}

void QuadMeshComponent::init(int _len) {
    len = _len;
    if (len > maxVertices) LogsManager::warn("传入的数组长度不能超过65536");
    // Quads of an earlier use go back to their pools before the arrays are sized anew.
    OnDisable();

    // Whole quads only: a `len` of 10 reserves for 2. A negative `len` reserves nothing.
    const size_t quads = std::clamp(len, 0, maxVertices) / vecPointRatio;
    uvs.reserve(quads * vecPointRatio);
    vectices.reserve(quads * vecPointRatio);
    colors.reserve(quads * vecPointRatio);
    triangles.reserve(quads * triangPointRatio);
    spriteMeshList.reserve(quads);
    emptyIndexList.reserve(quads);
}

QuadPtr QuadMeshComponent::addOneSprite(std::shared_ptr<Sprite> sp, std::string_view spriteName, float x, float y,
                                        uint8_t r, uint8_t g, uint8_t b, uint8_t a, float scale) {
    return addOneSprite(QuadSprite(std::move(sp), spriteName), x, y, {r, g, b, a}, scale);
}

QuadPtr QuadMeshComponent::addOneSprite(const QuadSprite& sprite, float x, float y, Color32 color, float scale) {
    QuadPtr meshData = getCacheSpriteMeshData(sprite.cacheKey);
    // The order matters: `initMeshData` resets the colour to white and works out the edges, so the
    // colour is set after it and the corners are computed last.
    meshData->initMeshData(renderIndex, sprite.sprite.get(), sprite.name, scale);
    meshData->color = color;
    meshData->updateVectices(x, y);

    if (emptyIndexList.empty()) {
        meshData->id = addOneRect();
    } else {
        meshData->id = emptyIndexList.back();
        emptyIndexList.pop_back();
    }
    spriteMeshList[meshData->id] = meshData;
    coverOneSprite(*meshData);
    return meshData;
}

/// Makes room for one more quad, and gives its slot.
int QuadMeshComponent::addOneRect() {
    // The new indices are zero, and so draw nothing, until `coverOneSprite` fills them.
    spriteMeshList.emplace_back();
    const size_t quads = spriteMeshList.size();
    uvs.resize(quads * vecPointRatio);
    vectices.resize(quads * vecPointRatio);
    colors.resize(quads * vecPointRatio);
    triangles.resize(quads * triangPointRatio);
    return static_cast<int>(quads) - 1;
}

// Writes the whole record into its slot. Slot 2 starts at vertex 8 and index 12, and its indices
// become 8, 11, 9, 9, 11, 10.
void QuadMeshComponent::coverOneSprite(const SpriteMeshData& meshData) {
    const int firstVertex = meshData.id * vecPointRatio;
    std::ranges::copy(meshData.uvs, uvs.begin() + firstVertex);
    std::ranges::copy(meshData.vectices, vectices.begin() + firstVertex);
    std::fill_n(colors.begin() + firstVertex, vecPointRatio, meshData.color);

    int index = meshData.id * triangPointRatio;
    for (const int corner : cornerOrder) triangles[index++] = firstVertex + corner;
    ++currentQuadNums;
    hasMeshChange = allChangeBit;
}

void QuadMeshComponent::removeMeshData(const SpriteMeshData& meshData) {
    // Makes a second removal harmless: without it the slot would enter `emptyIndexList` twice and
    // be given to two quads.
    if (!holds(meshData)) return;
    PoolTools::cacheItem(meshData.cacheKey, std::exchange(spriteMeshList[meshData.id], nullptr));
    deleteOneRect(meshData.id);
}

/// The vertices stay; triangles without area draw nothing.
void QuadMeshComponent::deleteOneRect(int index) {
    const int firstIndex = index * triangPointRatio;
    std::fill_n(triangles.begin() + firstIndex, triangPointRatio, 0);
    emptyIndexList.push_back(index);
    --currentQuadNums;
    hasMeshChange = allChangeBit;
}

QuadPtr QuadMeshComponent::GetMeshDataByIndex(int index) const {
    return elementOr(spriteMeshList, index);
}

// A removed record keeps its old `id`, and the slot may since have gone to another quad, so the
// address must match as well.
bool QuadMeshComponent::holds(const SpriteMeshData& meshData) const {
    const QuadPtr* slot = elementAt(spriteMeshList, meshData.id);
    return slot && slot->get() == &meshData;
}

void QuadMeshComponent::updateOneMeshPos(SpriteMeshData& spMeshData, float x, float y) {
    if (!holds(spMeshData)) return;
    spMeshData.updateVectices(x, y);
    const int firstVertex = spMeshData.id * vecPointRatio;
    std::ranges::copy(spMeshData.vectices, vectices.begin() + firstVertex);
    // A move leaves uvs, indices and colours alone, so only the vertices need uploading.
    hasMeshChange |= vertexChangeBit;
}

void QuadMeshComponent::prefetchQuad(const SpriteMeshData& spMeshData) const {
    // Only the slot's existence is checked. Calling `holds` would read the very memory that is to
    // be fetched ahead.
    const QuadPtr* slot = elementAt(spriteMeshList, spMeshData.id);
    if (!slot) return;
    prefetch(slot, sizeof(QuadPtr));
    prefetch(vectices.data() + static_cast<size_t>(spMeshData.id) * vecPointRatio, sizeof(Vec3) * vecPointRatio);
}

// The record does not store its position, so the caller passes it again to have the corners
// rebuilt from the new edges.
void QuadMeshComponent::updateOneMeshScale(SpriteMeshData& spMeshData, float scale, float x, float y) {
    if (!holds(spMeshData)) return;
    spMeshData.updateScale(scale);
    updateOneMeshPos(spMeshData, x, y);
}

void QuadMeshComponent::updateMeshAlpha(SpriteMeshData& spMeshData, uint8_t a) {
    updateMeshColor(spMeshData, spMeshData.color.r, spMeshData.color.g, spMeshData.color.b, a);
}

void QuadMeshComponent::updateMeshColor(SpriteMeshData& spMeshData, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (!holds(spMeshData)) return;
    spMeshData.updateColor(r, g, b, a);
    const int firstVertex = spMeshData.id * vecPointRatio;
    std::fill_n(colors.begin() + firstVertex, vecPointRatio, spMeshData.color);
    hasMeshChange |= colorChangeBit;
}

void QuadMeshComponent::applyMesh(Mesh& mesh) {
    if (hasMeshChange & vertexChangeBit) mesh.setVertices(vectices);
    if (hasMeshChange & uvChangeBit) mesh.setUvs(uvs);
    if (hasMeshChange & indexChangeBit) mesh.setTriangles(triangles);
    if (hasMeshChange & colorChangeBit) mesh.setColors(colors);
    // Another call without a change in between uploads nothing.
    hasMeshChange = 0;
}

void QuadMeshComponent::OnDisable() {
    for (const QuadPtr& meshData : spriteMeshList) {
        // Null slots are skipped, as their records went back to the pool on removal.
        if (meshData) PoolTools::cacheItem(meshData->cacheKey, meshData);
    }
    uvs.clear();
    vectices.clear();
    triangles.clear();
    colors.clear();
    spriteMeshList.clear();
    emptyIndexList.clear();
    currentQuadNums = 0;
    // New records copy this index, so an owner that uses it must set it again before adding quads.
    renderIndex = 0;
}

}  // namespace cb
