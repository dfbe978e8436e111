#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "view/quads/QuadMeshComponent.h"

namespace cb {

class Base3DViewExpand;
class BattleLogicalControler;
class SpriteAtlas;
class Texture;

/// Draws sprites of one atlas as quads of a few big meshes, 4,096 to a draw call. A quad's handle is its record, or
/// the record's `rootIndex` (batch) and `id` (slot). Operations on a null or removed quad do nothing.
class BattleRenderBaseControler : public Object {
public:
    using Container = std::shared_ptr<Base3DViewExpand>;

    explicit BattleRenderBaseControler(BattleLogicalControler* logicalControler);

    /// At the start of a battle.
    virtual void SetData() {}
    /// `maxCount` is the vertex capacity of a batch.
    virtual void Initialize(Container root, std::string_view name, std::shared_ptr<SpriteAtlas> atlas,
                            std::shared_ptr<Texture> texture, int maxCount, Vec3 firstContainerPos);
    virtual Container CreateContainer() { return nullptr; }
    virtual void UpdateTween() {}
    /// Uploads what changed.
    virtual void LateUpdate();
    /// At the end of a battle. The batches stay, empty, for the next one.
    virtual void OnDisable();

    /// Once in each engine frame.
    void UpdateFrame();

    /// Null for a sprite that the atlas lacks.
    std::shared_ptr<Sprite> GetSprite(std::string_view spriteName);
    /// Puts the sprite's pivot at (x, y). Null for a sprite that the atlas lacks, and outside a battle.
    QuadPtr AddOneSprite(std::string_view spriteName, float x, float y, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                         float scale);
    void RemoveMeshData(const QuadPtr& meshData);
    void UpdateOneMeshPos(const QuadPtr& meshData, float x, float y);
    void UpdateOneMeshScale(const QuadPtr& meshData, float scale, float x, float y);
    void UpdateMeshAlpha(const QuadPtr& meshData, uint8_t a);
    void UpdateMeshColor(const QuadPtr& meshData, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    /// Asks for the memory that `UpdateOneMeshPos` writes of that quad in its batch, without waiting for it.
    void PrefetchQuad(const SpriteMeshData& meshData) const;
    /// Null for a free slot.
    QuadPtr GetSpriteMeshDataById(int rootIndex, int index) const;

    /// Ignores z.
    static float GetPosDistanceSQ(Vec3 startPos, Vec3 endPos);

    BattleLogicalControler* logicalControler;
    Container viewRoot;
    std::vector<Container> renderRootLists;
    std::string rootName;
    std::vector<std::string> rootNameLists;
    std::vector<std::shared_ptr<Mesh>> meshLists;
    int maxRenderCount = 0;
    /// Containers of this battle; `quadMeshLists` may hold more batches, from earlier ones.
    int meshComponentCount = 0;
    std::vector<QuadMeshComponent> quadMeshLists;
    std::shared_ptr<SpriteAtlas> spriteAtlas;
    std::shared_ptr<Texture> mainTexture;
    Vec3 containerPos;  ///< of the next container
    int renderCount = 0;

protected:
    struct AtlasSource {
        std::string_view path;
        std::string_view bundle;
        std::string_view anySprite;  ///< its texture is the atlas page
    };

    /// Loads the atlas and calls `Initialize`.
    void startDrawing(Container layer, std::string_view name, const AtlasSource& source, float z);
    static Container takeContainer(std::string_view poolCode, std::string_view prefabName);
    void poolContainers(std::string_view poolCode);

    /// The entry keeps its address for as long as the renderer lives. Its `sprite` is null when the atlas lacks it.
    const QuadSprite& findQuadSprite(std::string_view spriteName);
    /// A missing sprite still takes a slot, and draws nothing. Null outside a battle.
    QuadPtr addQuad(const QuadSprite& sprite, Vec2 position, Color32 color, float scale);

private:
    void CreateQuadMeshComponent();
    QuadMeshComponent* batchOf(const QuadPtr& meshData);

    std::map<std::string, QuadSprite, std::less<>> spriteDics;
};

}  // namespace cb
