/*
 * Builds one mesh of randomly placed, tinted quads at start and logs how long filling it takes.
 * `testDraw` does everything in order: it attaches the mesh, loads the atlas sprite, prepares the
 * material, collects the quads in `meshComp`, and then writes them into the mesh. The mesh filter
 * and `tempMesh` share one mesh, so what `applyMesh` writes is what the filter holds.
 */
#include "tools/test/TestDrawSprite.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Clock.h"
#include "engine/core/Console.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/maths/RandomUtis.h"
#include "framework/resources/ResourceManager.h"

namespace cb {
namespace {

constexpr int meshVertices = 1 << 14;
constexpr int stream = 0;
constexpr int64_t seed = 3000;
constexpr int skippedDraws = 10;
constexpr float halfWidth = 3.2f;
constexpr float halfHeight = 5;

/// The low 8 bits of the value's whole part.
uint8_t channel(float value) {
    // Larger values wrap round instead of stopping at 255: 300 becomes 44.
    return static_cast<uint8_t>(toInt(value) & 0xFF);
}

}  // namespace

void TestDrawSprite::testDraw() {
    tempMesh = std::make_shared<Mesh>();
    object().getOrAddComponent<MeshFilter>().mesh = tempMesh;
    // A test scene opened by itself has no loader of bundles yet.
    ResourceManager& resources = ResourceManager::Instance();
    if (!resources.bundleManager) resources.Init(object());
    const auto atlas =
        resources.LoadAsset<SpriteAtlas>("Assets/Images/itemicon/itemicon.spriteatlas", "", "img_itemicon");
    tempSprite = atlas ? atlas->getSprite("item_icon_11") : nullptr;
    // Without the atlas or the sprite the test ends here, with the mesh attached but no quads
    // added to it.
    if (!tempSprite) return;
    MeshRenderer& renderer = object().getOrAddComponent<MeshRenderer>();
    // A material set in the scene is kept and only gets the sprite's texture.
    if (!renderer.material()) renderer.setMaterial(std::make_shared<Material>());
    renderer.material()->setMainTexture(tempSprite->texture);
    meshComp = std::make_unique<QuadMeshComponent>(meshVertices);
    // The arguments are constants, so that the places do not depend on the run. The loop then
    // draws x before y from the same stream; another order would give other places.
    RandomUtis::setOneRandomYinzi(seed, skippedDraws, stream);
    const QuadSprite quad(tempSprite, "item_icon_11");
    for (int i = 0; i < quadNums; ++i) {
        const float x = RandomUtis::getOneRandomFromArea(-halfWidth, halfWidth, stream);
        const float y = RandomUtis::getOneRandomFromArea(-halfHeight, halfHeight, stream);
        // The tint follows from the place: x = -3 and y = 2 give red 300, green 200 and blue 300
        // before the wrap, so the colour is (44, 200, 44).
        const Color32 color{channel(std::abs(x) * 100), channel(std::abs(y) * 100),
                            channel(std::abs(x) * std::abs(y) * 50), 255};
        meshComp->addOneSprite(quad, x, y, color, 1);
    }
    // The clock starts after the loop, so the logged milliseconds cover `applyMesh` alone, without
    // loading or collecting quads.
    const double started = Clock::nowMs();
    meshComp->applyMesh(*tempMesh);
    Console::log(fmt::format("__costTimebbb:{}", Clock::nowMs() - started));
}

void TestDrawSprite::describe(Fields& fields) {
    fields("sprite", sprite);
    fields("quadNums", quadNums);
}

}  // namespace cb
