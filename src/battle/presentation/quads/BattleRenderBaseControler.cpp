/*
 * Keeps the quads of one atlas in batches, each with a container in the scene and a mesh that
 * LateUpdate fills. A subclass calls startDrawing from SetData, which leads through Initialize to
 * the first batch; addQuad opens further ones when all are full. Changes to quads go to their
 * QuadMeshComponent and reach the mesh at the next LateUpdate. Batches, meshes and containers
 * share one index. At the end of a battle a subclass has to pool its containers before the base's
 * OnDisable forgets them; batches, sprite entries and meshes are kept for reuse.
 */
#include "battle/presentation/quads/BattleRenderBaseControler.h"

#include "battle/core/BattleLogicalControler.h"
#include "battle/presentation/CameraControler.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "framework/resources/ResourceManager.h"
#include "view/wrappers/Base3DViewExpand.h"
#include "view/wrappers/ViewTools.h"

namespace cb {
namespace {

// Four vertices to a quad, hence 4,096 quads.
constexpr int verticesPerBatch = 16384;
// Each further container sits this much lower in z, so that no two batches of a renderer share a
// depth.
constexpr float containerDepthStep = 0.1f;
constexpr int uploadsPerBoundsRefresh = 60;

/// About what the camera sees: far cheaper than measuring the quads.
Bounds boundsAround(const Camera* camera) {
    // Without a camera the box lies around the origin.
    const Vec3 center(camera ? Vec2(camera->object().localPosition()) : Vec2(), 0);
    // Half sizes: the box is 12 wide and 20 high.
    const Vec3 extents(6, 10, 0);
    return {center - extents, center + extents};
}

/// The child of a batch's container that draws its mesh.
const SceneObject* surfaceOf(const BaseViewExpand& container) {
    return container.__cobject ? container.__cobject->childAt(0) : nullptr;
}

/// The mesh that a batch of this kind made for the container in an earlier battle, which the container kept when it was
/// parked: emptied at the end of that battle and held by nothing else, it is as a new mesh would be but keeps its
/// storage, so that filling it again allocates nothing.
std::shared_ptr<Mesh> keptMeshOf(const BaseViewExpand& container, std::string_view name) {
    const SceneObject* surface = surfaceOf(container);
    const auto* filter = surface ? surface->getComponent<MeshFilter>() : nullptr;
    // A count of 1 means that only the filter holds the mesh; one still listed in some renderer's
    // meshLists would count more. The name is that of the renderer's class, so another kind's mesh
    // is left alone.
    if (!filter || !filter->mesh || filter->mesh.use_count() != 1 || filter->mesh->name != name) return nullptr;
    filter->mesh->clear();
    return filter->mesh;
}

// Skips whatever part the container lacks, so a batch without a model goes on working undrawn.
void showMesh(const BaseViewExpand& container, std::shared_ptr<Mesh> mesh, std::shared_ptr<Texture> texture) {
    const SceneObject* surface = surfaceOf(container);
    if (!surface) return;
    if (auto* filter = surface->getComponent<MeshFilter>()) filter->mesh = std::move(mesh);
    auto* renderer = surface->getComponent<MeshRenderer>();
    if (renderer && renderer->material()) renderer->material()->setMainTexture(std::move(texture));
}

}  // namespace

BattleRenderBaseControler::BattleRenderBaseControler(BattleLogicalControler* logicalControler)
    : logicalControler(logicalControler) {}

void BattleRenderBaseControler::startDrawing(Container layer, std::string_view name, const AtlasSource& source,
                                             float z) {
    // A missing atlas does not stop the start: Initialize then gets a null texture, and sprite
    // lookups yield null.
    const auto atlas = ResourceManager::Instance().LoadAsset<SpriteAtlas>(source.path, source.path, source.bundle);
    const std::shared_ptr<Sprite> sample = atlas ? atlas->getSprite(source.anySprite) : nullptr;
    Initialize(std::move(layer), name, atlas, sample ? sample->texture : nullptr, verticesPerBatch, {0, 0, z});
}

void BattleRenderBaseControler::Initialize(Container root, std::string_view name, std::shared_ptr<SpriteAtlas> atlas,
                                           std::shared_ptr<Texture> texture, int maxCount, Vec3 firstContainerPos) {
    // Has to come before spriteAtlas is replaced. The entries are updated in place instead of
    // being cleared, because BattleRoleRenderControler keeps pointers to them.
    if (atlas != spriteAtlas) {
        for (auto& [spriteName, known] : spriteDics) known.sprite = atlas ? atlas->getSprite(spriteName) : nullptr;
    }
    viewRoot = std::move(root);
    rootName = name;
    spriteAtlas = std::move(atlas);
    mainTexture = std::move(texture);
    maxRenderCount = maxCount;
    containerPos = firstContainerPos;
    renderCount = 0;
    // Last, as it reads the root, name, capacity, texture and position set above.
    CreateQuadMeshComponent();
}

BattleRenderBaseControler::Container BattleRenderBaseControler::takeContainer(std::string_view poolCode,
                                                                              std::string_view prefabName) {
    const Container pooled = PoolTools::getSharedItem<Base3DViewExpand>(poolCode);
    return pooled ? pooled : ViewTools::create3DModel(prefabName, BattleConst::model_other);
}

// Leaves renderRootLists as it is; the base's OnDisable clears it afterwards.
void BattleRenderBaseControler::poolContainers(std::string_view poolCode) {
    for (const Container& container : renderRootLists) {
        container->setToCacheCtn();
        PoolTools::cacheItem(poolCode, container);
    }
}

// Adds one entry to each of the parallel lists, all at the same index.
void BattleRenderBaseControler::CreateQuadMeshComponent() {
    const int index = meshComponentCount;
    const std::string name = rootName + "_" + std::to_string(index);
    // Drops are game logic, so a batch works even when its model is missing and nothing can show it.
    Container container = CreateContainer();
    if (!container) container = ViewTools::create3DContainer(name);
    container->setName(name);
    container->set3dPos(containerPos);
    containerPos.z -= containerDepthStep;
    renderRootLists.push_back(container);
    rootNameLists.push_back(name);

    // Must be asked before showMesh, which replaces the mesh in the container's filter.
    std::shared_ptr<Mesh> mesh = keptMeshOf(*container, classNameOf(*this));
    if (!mesh) {
        mesh = std::make_shared<Mesh>();
        mesh->name = classNameOf(*this);
    }
    meshLists.push_back(mesh);
    showMesh(*container, mesh, mainTexture);

    // A batch left from an earlier battle is taken over with its storage. Otherwise the list
    // grows, which can move its batches, so no reference to one may be held across this call.
    if (index >= std::ssize(quadMeshLists)) quadMeshLists.emplace_back(maxRenderCount);
    quadMeshLists[index].renderIndex = index;
    ++meshComponentCount;
    if (viewRoot) viewRoot->addChild(container);
}

const QuadSprite& BattleRenderBaseControler::findQuadSprite(std::string_view spriteName) {
    // Misses are stored too, with a null sprite, so the atlas is asked once for a name.
    if (const auto known = spriteDics.find(spriteName); known != spriteDics.end()) return known->second;
    const QuadSprite sprite(spriteAtlas ? spriteAtlas->getSprite(spriteName) : nullptr, spriteName);
    return spriteDics.emplace(spriteName, sprite).first->second;
}

std::shared_ptr<Sprite> BattleRenderBaseControler::GetSprite(std::string_view spriteName) {
    return findQuadSprite(spriteName).sprite;
}

QuadPtr BattleRenderBaseControler::AddOneSprite(std::string_view spriteName, float x, float y, uint8_t r, uint8_t g,
                                                uint8_t b, uint8_t a, float scale) {
    const QuadSprite& sprite = findQuadSprite(spriteName);
    // Unlike addQuad, refuses a missing sprite and so takes no slot for it.
    return sprite.sprite ? addQuad(sprite, {x, y}, {r, g, b, a}, scale) : nullptr;
}

// Fills the first batch that has room, so slots freed in early batches are used again before a new
// one opens. With batch 0 full at 4,096 quads and no other open, the next quad goes to batch 1.
QuadPtr BattleRenderBaseControler::addQuad(const QuadSprite& sprite, Vec2 position, Color32 color, float scale) {
    // No containers means no battle is running. The count is tested, not quadMeshLists, which may
    // hold batches of earlier battles that nothing draws.
    if (meshComponentCount == 0) return nullptr;
    int index = 0;
    while (index < meshComponentCount && quadMeshLists[index].CheckIsFull()) ++index;
    if (index == meshComponentCount) CreateQuadMeshComponent();
    // Indexed afresh, since opening a batch may have moved the others.
    return quadMeshLists[index].addOneSprite(sprite, position.x, position.y, color, scale);
}

// Null for a null record or an index outside the list, which is what lets the methods below ignore
// such quads.
QuadMeshComponent* BattleRenderBaseControler::batchOf(const QuadPtr& meshData) {
    return meshData ? elementAt(quadMeshLists, meshData->rootIndex) : nullptr;
}

void BattleRenderBaseControler::RemoveMeshData(const QuadPtr& meshData) {
    if (QuadMeshComponent* batch = batchOf(meshData)) batch->removeMeshData(*meshData);
}

void BattleRenderBaseControler::UpdateOneMeshPos(const QuadPtr& meshData, float x, float y) {
    if (QuadMeshComponent* batch = batchOf(meshData)) batch->updateOneMeshPos(*meshData, x, y);
}

void BattleRenderBaseControler::UpdateOneMeshScale(const QuadPtr& meshData, float scale, float x, float y) {
    if (QuadMeshComponent* batch = batchOf(meshData)) batch->updateOneMeshScale(*meshData, scale, x, y);
}

void BattleRenderBaseControler::UpdateMeshAlpha(const QuadPtr& meshData, uint8_t a) {
    if (QuadMeshComponent* batch = batchOf(meshData)) batch->updateMeshAlpha(*meshData, a);
}

void BattleRenderBaseControler::UpdateMeshColor(const QuadPtr& meshData, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (QuadMeshComponent* batch = batchOf(meshData)) batch->updateMeshColor(*meshData, r, g, b, a);
}

void BattleRenderBaseControler::PrefetchQuad(const SpriteMeshData& meshData) const {
    if (const QuadMeshComponent* batch = elementAt(quadMeshLists, meshData.rootIndex)) batch->prefetchQuad(meshData);
}

QuadPtr BattleRenderBaseControler::GetSpriteMeshDataById(int rootIndex, int index) const {
    const QuadMeshComponent* batch = elementAt(quadMeshLists, rootIndex);
    return batch ? batch->GetMeshDataByIndex(index) : nullptr;
}

// Compare the result with a squared limit: points 3 and 4 apart on the two axes give 25.
float BattleRenderBaseControler::GetPosDistanceSQ(Vec3 startPos, Vec3 endPos) {
    const Vec2 way(endPos - startPos);
    return glm::dot(way, way);
}

void BattleRenderBaseControler::UpdateFrame() {
    // Before the upload, so that this frame's moves are drawn in this frame.
    UpdateTween();
    LateUpdate();
}

void BattleRenderBaseControler::LateUpdate() {
    // The counter rises first, so the first refresh comes with the 60th update of a battle.
    const bool refreshesBounds = ++renderCount % uploadsPerBoundsRefresh == 0;
    // Runs over the meshes, as quadMeshLists can be longer than the batches in use.
    for (size_t i = 0; i < meshLists.size(); ++i) {
        QuadMeshComponent& batch = quadMeshLists[i];
        if (refreshesBounds && (batch.hasMeshChange & QuadMeshComponent::vertexChangeBit)) {
            const CameraControler* cameras = logicalControler->cameraControler.get();
            meshLists[i]->bounds = boundsAround(cameras ? cameras->camera.get() : nullptr);
        }
        batch.applyMesh(*meshLists[i]);
    }
}

void BattleRenderBaseControler::OnDisable() {
    // Empties every batch, including those that this battle did not use.
    for (QuadMeshComponent& batch : quadMeshLists) batch.OnDisable();
    // A parked container still holds its mesh.
    for (const auto& mesh : meshLists) mesh->clear();
    renderRootLists.clear();
    rootNameLists.clear();
    // Leaves the parked container as the mesh's holder, which keptMeshOf requires before it reuses
    // one.
    meshLists.clear();
    // From here until the next Initialize, addQuad returns null.
    meshComponentCount = 0;
}

}  // namespace cb
