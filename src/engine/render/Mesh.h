#pragma once

#include <span>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Bitmap.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace cb {

/// Triangles, drawn from both sides. The setters keep their storage, so refilling a mesh allocates nothing once warm.
/// A vertex without coordinates has (0, 0), one without a colour is white; a triangle with a bad index is skipped.
class Mesh : public Asset {
public:
    /// {"vertices": [[x, y, z], ...], "uvs": [[u, v], ...], "colors": [...], "triangles": [...]}, or
    /// {"quad": [width, height]} for a centred rectangle that shows the whole texture. Throws `TemplateError`.
    static std::shared_ptr<Mesh> fromJson(const Json& json);

    std::vector<Vec3> vertices;
    std::vector<Vec2> uvs;
    std::vector<Color32> colors;
    std::vector<int> triangles;
    /// Only reported, never used to hide the mesh.
    Bounds bounds;

    void setVertices(std::span<const Vec3> values) { vertices.assign(values.begin(), values.end()); }
    void setUvs(std::span<const Vec2> values) { uvs.assign(values.begin(), values.end()); }
    void setColors(std::span<const Color32> values) { colors.assign(values.begin(), values.end()); }
    void setTriangles(std::span<const int> values) { triangles.assign(values.begin(), values.end()); }

    void recalculateBounds();
    void clear();
};

}  // namespace cb
