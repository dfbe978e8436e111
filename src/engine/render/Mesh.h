#pragma once

#include <algorithm>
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

    void setVertices(std::span<const Vec3> values) { refill(vertices, values); }
    void setUvs(std::span<const Vec2> values) { refill(uvs, values); }
    void setColors(std::span<const Color32> values) { refill(colors, values); }
    void setTriangles(std::span<const int> values) { refill(triangles, values); }

    void recalculateBounds();
    void clear();

private:
    /// A list that must grow at least doubles, so that a mesh that grows by a few quads now and then seldom
    /// allocates.
    template <class T>
    static void refill(std::vector<T>& list, std::span<const T> values) {
        if (values.size() > list.capacity()) list.reserve(std::max(values.size(), list.capacity() * 2));
        list.assign(values.begin(), values.end());
    }
};

}  // namespace cb
