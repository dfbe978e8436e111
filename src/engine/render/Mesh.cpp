/*
 * Builds a mesh from its JSON description and works out its bounding box. The lists are read
 * straight into the mesh, while colours and the quad size wait in `MeshFile` to be converted
 * afterwards.
 */
#include "engine/render/Mesh.h"

#include "engine/scene/Fields.h"

namespace cb {

namespace {

struct MeshFile {
    Mesh& mesh;
    std::vector<Color> colors;
    Vec2 quad;

    void describe(Fields& fields) {
        fields("vertices", mesh.vertices);
        fields("uvs", mesh.uvs);
        fields("colors", colors);
        fields("triangles", mesh.triangles);
        fields("quad", quad);
    }
};

void makeQuad(Mesh& mesh, Vec2 size) {
    mesh.clear();
    for (const Vec2& corner : Rect{0, 0, 1, 1}.corners()) {
        // Centres the unit square before scaling it: with a size of (2, 4), corner (0, 0) lands at
        // (-1, -2).
        mesh.vertices.emplace_back((corner - 0.5f) * size, 0);
        mesh.uvs.push_back(corner);
    }
    mesh.triangles = {0, 1, 2, 0, 2, 3};
}

}  // namespace

std::shared_ptr<Mesh> Mesh::fromJson(const Json& json) {
    auto mesh = std::make_shared<Mesh>();
    MeshFile file{*mesh};
    Fields::read(file, json, nullptr, {});
    // Comes before the colours are added, because `makeQuad` clears the mesh first.
    if (json.has("quad")) makeQuad(*mesh, file.quad);
    for (const Color& color : file.colors) mesh->colors.push_back(Color32::from(color));
    mesh->recalculateBounds();
    return mesh;
}

void Mesh::recalculateBounds() {
    // Starts from a real vertex, so that the origin is not drawn into the box.
    bounds = vertices.empty() ? Bounds() : Bounds{vertices.front(), vertices.front()};
    for (const Vec3& vertex : vertices) bounds = {glm::min(bounds.min, vertex), glm::max(bounds.max, vertex)};
}

void Mesh::clear() {
    vertices.clear();
    uvs.clear();
    colors.clear();
    triangles.clear();
    bounds = {};
}

}  // namespace cb
