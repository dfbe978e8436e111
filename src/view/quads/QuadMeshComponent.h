#pragma once

#include <string_view>
#include <vector>

#include "view/quads/SpriteMeshData.h"

namespace cb {

class Mesh;

/// A sprite with the pool of its quads resolved, so that adding one looks up no name.
struct QuadSprite {
    QuadSprite(std::shared_ptr<Sprite> sprite, std::string_view name);

    std::shared_ptr<Sprite> sprite;
    std::string name;
    PoolKey cacheKey;
};

/// The content of one mesh of many quads. Quad k owns vertices 4k to 4k + 3 and indices 6k to 6k + 5, so quads come
/// and go without moving the others. A record that its slot does not hold (any more) is ignored.
class QuadMeshComponent {
public:
    static constexpr int vecPointRatio = 4;
    static constexpr int triangPointRatio = 6;
    static constexpr int rendermode_fast = 1;

    /// The bits of `hasMeshChange`.
    static constexpr int vertexChangeBit = 1;
    static constexpr int uvChangeBit = 2;
    static constexpr int indexChangeBit = 4;
    static constexpr int colorChangeBit = 8;
    static constexpr int allChangeBit = 15;

    /// `len` is the planned number of vertices.
    explicit QuadMeshComponent(int len) { init(len); }
    void init(int _len);
    bool CheckIsFull() const { return currentQuadNums >= len / vecPointRatio; }

    /// Takes the slot that was freed last, if any.
    QuadPtr addOneSprite(const QuadSprite& sprite, float x, float y, Color32 color, float scale);
    QuadPtr addOneSprite(std::shared_ptr<Sprite> sp, std::string_view spriteName, float x, float y, uint8_t r,
                         uint8_t g, uint8_t b, uint8_t a, float scale);
    /// The record goes back to its pool, so the caller must let go of it.
    void removeMeshData(const SpriteMeshData& meshData);
    /// Null for a free slot.
    QuadPtr GetMeshDataByIndex(int index) const;

    void updateOneMeshPos(SpriteMeshData& spMeshData, float x, float y);
    void updateOneMeshScale(SpriteMeshData& spMeshData, float scale, float x, float y);
    void updateMeshAlpha(SpriteMeshData& spMeshData, uint8_t a);
    void updateMeshColor(SpriteMeshData& spMeshData, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    /// Asks for the memory that moving the quad touches in the component, without waiting for it.
    void prefetchQuad(const SpriteMeshData& spMeshData) const;

    /// Uploads the arrays that changed. The bounds are the owner's business.
    void applyMesh(Mesh& mesh);
    /// Removes every quad.
    void OnDisable();

    static PoolKey getCacheKey(std::string_view spName);

    std::vector<Vec2> uvs;
    std::vector<Vec3> vectices;
    std::vector<int> triangles;
    std::vector<Color32> colors;
    std::vector<QuadPtr> spriteMeshList;  ///< by slot
    std::vector<int> emptyIndexList;
    int currentQuadNums = 0;
    int renderMode = rendermode_fast;
    int renderIndex = 0;  ///< its place among its owner's components
    int len = 0;
    int hasMeshChange = 0;

private:
    static QuadPtr getCacheSpriteMeshData(PoolKey cacheKey);

    bool holds(const SpriteMeshData& meshData) const;
    int addOneRect();
    void coverOneSprite(const SpriteMeshData& meshData);
    void deleteOneRect(int index);
};

}  // namespace cb
