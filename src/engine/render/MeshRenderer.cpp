/*
 * Draws the mesh held by the `MeshFilter` on the same object, which is looked up at each call, so
 * that without a filter or mesh the bounds are the default ones and nothing is drawn.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/Painter.h"
#include "engine/scene/Fields.h"

namespace cb {

void MeshFilter::describe(Fields& fields) {
    fields("mesh", mesh);
}

const Mesh* MeshRenderer::mesh() const {
    const MeshFilter* filter = object().getComponent<MeshFilter>();
    return filter ? filter->mesh.get() : nullptr;
}

Bounds MeshRenderer::localBounds() const {
    return mesh() ? mesh()->bounds : Bounds();
}

void MeshRenderer::draw(Painter& painter) const {
    const Mesh* drawn = mesh();
    if (!drawn) return;
    for (const auto& material : sharedMaterials()) painter.drawMesh({material.get()}, object().localToWorld(), *drawn);
}

}  // namespace cb
