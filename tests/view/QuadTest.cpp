/*
 * Packs sprite quads into the shared vertex and index arrays of one batch, then draws them as a
 * mesh. Adding a quad claims a slot and returns a record, later changes go through that record,
 * and applyMesh hands the arrays over. The tests follow slots through removal and reuse, then
 * count allocations and draw calls.
 */
#include "engine/render/MeshRenderer.h"
#include "support/AllocationCounter.h"
#include "view/ViewFixture.h"
#include "view/quads/QuadMeshComponent.h"

namespace cb {
namespace {

using testing::ElementsAre;
using QuadTest = ViewFixture;

TEST_F(QuadTest, SlotsAreReusedAndRecordsThatLostTheirsAreIgnored) {
    const QuadSprite sprite(atlas()->getSprite("orange"), "orange");
    // Four vertices make a quad, so 12 leave room for three.
    QuadMeshComponent batch(12);
    std::vector<QuadPtr> quads;
    while (!batch.CheckIsFull()) quads.push_back(batch.addOneSprite(sprite, 1, 2, {}, 2));
    ASSERT_EQ(quads.size(), 3);
    EXPECT_LT(glm::distance(batch.vectices[0], Vec3(0.36f, 1.68f, 0)), 1e-5f);
    EXPECT_LT(glm::distance(batch.vectices[2], Vec3(1.64f, 2.32f, 0)), 1e-5f);

    batch.removeMeshData(*quads[1]);
    // Slot 1 must be freed once, or both of the next adds would get it; they get 1 and 3.
    batch.removeMeshData(*quads[1]);
    // A removed quad keeps its six indices as zeros, which draw nothing, so slot 2 still starts at
    // vertex 8.
    EXPECT_THAT(batch.triangles, ElementsAre(0, 3, 1, 1, 3, 2, 0, 0, 0, 0, 0, 0, 8, 11, 9, 9, 11, 10));
    EXPECT_EQ(batch.addOneSprite(sprite, 0, 0, {}, 1)->id, 1);
    EXPECT_EQ(batch.addOneSprite(sprite, 0, 0, {}, 1)->id, 3);

    Mesh mesh;
    batch.applyMesh(mesh);
    batch.updateOneMeshPos(*quads[0], 5, 5);
    EXPECT_EQ(batch.hasMeshChange, QuadMeshComponent::vertexChangeBit);

    batch.OnDisable();
    // OnDisable took the slots away, so these stale records must change nothing.
    batch.updateOneMeshScale(*quads[2], 2, 0, 0);
    batch.updateMeshAlpha(*quads[2], 0);
    EXPECT_EQ(batch.addOneSprite(sprite, 0, 0, {}, 1)->id, 0);
}

TEST_F(QuadTest, AFullBatchIsOneDrawCallAndChangingItAllocatesNothing) {
    const QuadSprite sprite(atlas()->getSprite("orange"), "orange");
    SceneObject& container = Scene::create("quads");
    Mesh& mesh = *(container.addComponent<MeshFilter>().mesh = std::make_shared<Mesh>());
    container.addComponent<MeshRenderer>().material()->setMainTexture(sprite.sprite->texture);

    QuadMeshComponent batch(4096 * 4);
    while (!batch.CheckIsFull()) batch.addOneSprite(sprite, 3, 3, {}, 1);
    const auto changeAll = [&] {
        for (int slot = 0; slot < 4096; ++slot) {
            batch.removeMeshData(*batch.GetMeshDataByIndex(slot));
            const QuadPtr quad = batch.addOneSprite(sprite, 3, 3, {}, 1);
            batch.updateOneMeshScale(*quad, 0.25f, static_cast<float>(slot % 64) / 16,
                                     static_cast<float>(slot >> 6) / 16);
            batch.updateMeshColor(*quad, 255, 0, 255, 255);
        }
        batch.applyMesh(mesh);
    };
    // The first round lets buffers grow to their size; the second is measured.
    changeAll();
    const AllocationCounter allocations;
    changeAll();
    EXPECT_EQ(allocations.count(), 0);
    EXPECT_THAT(centerPixel(), IsRgb(200, 0, 0));
    EXPECT_EQ(Engine::drawCalls(), 1);
}

}  // namespace
}  // namespace cb
