/*
 * Turns the outline of an attack range into a mesh on a scene object and colours its material.
 * Both shapes list their points in the same turning direction and pass them to `CreateMesh`, which
 * joins them into triangles.
 */
#include "battle/presentation/BattleDrawTool.h"

#include <array>

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace cb {

namespace {

constexpr int rimPoints = 100;
constexpr Color enemyFill{1, 0, 0, 0.3f};
constexpr Color allyFill{0, 0, 1, 0.3f};
constexpr Color growingFill{1, 0.92f, 0.016f, 0.6f};

}  // namespace

void BattleDrawTool::DrawSectorSolid(Vec3 center, float angle, float radius, SceneObject* target, bool isEnemy,
                                     bool isRange) {
    // The centre is the first vertex, because the fan is spread from there.
    std::array<Vec3, 1 + rimPoints> vertices{center};
    for (int point = 0; point < rimPoints; ++point) {
        // The rim starts a step early and ends two short, so the sector leans a little to the left.
        const float heading = angle / rimPoints * static_cast<float>(point - 1) - angle * 0.5f;
        vertices[1 + point] = center + fromEuler({0, heading, 0}) * Vec3(0, 0, 1) * radius;
    }
    CreateMesh(vertices, target, isEnemy, isRange);
}

void BattleDrawTool::ToDrawRectangleSolid(Vec3 position, float length, float halfWidth, SceneObject* target,
                                          bool isEnemy, bool isRange) {
    const Vec3 side(halfWidth, 0, 0), ahead(0, 0, length);
    // The position is the middle of the near edge, not of the rectangle. The corners go round the
    // outline; any other order would make the triangles cross.
    const std::array corners = {position - side, position - side + ahead, position + side + ahead, position + side};
    CreateMesh(corners, target, isEnemy, isRange);
}

void BattleDrawTool::CreateMesh(std::span<const Vec3> vertices, SceneObject* target, bool isEnemy, bool isRange) {
    MeshFilter* filter = target ? target->getComponent<MeshFilter>() : nullptr;
    if (!filter) return;

    // A new mesh replaces the old one, so another holder of the old mesh sees no change.
    filter->mesh = std::make_shared<Mesh>();
    Mesh& mesh = *filter->mesh;
    mesh.setVertices(vertices);
    // Four corners give the triangles 0 1 2 and 0 2 3. Fewer than three vertices give none.
    for (int last = 2; last < std::ssize(vertices); ++last)
        mesh.triangles.insert(mesh.triangles.end(), {0, last - 1, last});
    mesh.recalculateBounds();

    Renderer* renderer = target->getComponent<Renderer>();
    // Without a material the shape is still in place and just keeps its colour.
    if (!renderer || !renderer->material()) return;
    renderer->material()->setColor(isRange ? growingFill : isEnemy ? enemyFill : allyFill);
}

}  // namespace cb
