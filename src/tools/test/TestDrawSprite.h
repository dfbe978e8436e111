#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "view/quads/QuadMeshComponent.h"

namespace cb {

class Mesh;
class Sprite;

/// A load test: thousands of icons at seeded random places, drawn as one quad mesh.
class TestDrawSprite final : public Component {
public:
    std::shared_ptr<Sprite> sprite;  ///< set in the scene; the icon drawn is loaded instead
    std::unique_ptr<QuadMeshComponent> meshComp;
    std::shared_ptr<Mesh> tempMesh;
    std::shared_ptr<Sprite> tempSprite;
    int updateCount = 0;
    int quadNums = 3000;

    void testDraw();

    void onStart() override { testDraw(); }
    void onUpdate() override { ++updateCount; }
    void describe(Fields& fields) override;
};

}  // namespace cb
