#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace cb {

/// Holds the mesh that its object's `MeshRenderer` draws.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;

    void describe(Fields& fields) override;
};

/// Draws the mesh of its object's `MeshFilter` once with each material.
class MeshRenderer : public Renderer {
public:
    Bounds localBounds() const override;
    void draw(Painter& painter) const override;

private:
    const Mesh* mesh() const;
};

}  // namespace cb
