/*
 * Keeps a list of timed points behind a moving object and draws them as one strip of triangles.
 * `onLateUpdate` drops the points that have outlived `time` and adds one when the object has moved
 * far enough, while `draw` only reads the list. Disabling empties it, so that a trail enabled
 * again does not reach back to its old place.
 */
#include "engine/animation/TrailRenderer.h"

#include "engine/assets/Sprite.h"
#include "engine/core/Lists.h"
#include "engine/core/Time.h"
#include "engine/render/Painter.h"

namespace cb {

void TrailRenderer::onLateUpdate() {
    std::erase_if(_points, [&](const Point& point) { return Time::time - point.birth >= time; });
    const Vec3 head = object().position();
    // Measured from the newest stored point and not from the last frame, so slow movement adds up
    // until it passes `minDistance`.
    const bool hasMoved = _points.empty() || glm::distance(head, _points.back().position) > minDistance;
    if (emitting && hasMoved) _points.push_back({head, Time::time});
}

void TrailRenderer::onDisable() {
    Renderer::onDisable();
    clear();
}

void TrailRenderer::draw(Painter& painter) const {
    if (_points.empty() || time <= 0) return;
    ScratchList<Point> way(_points);
    // The strip reaches the object itself between two stored points; this extra point lasts for
    // this draw only.
    if (emitting && object().position() != way.back().position) way.push_back({object().position(), Time::time});
    const Rect uv = sprite ? sprite->uvRect() : Rect{0, 0, 1, 1};

    ScratchList<Vertex> vertices;
    ScratchList<int> indices;
    for (int i = 0; i < std::ssize(way); ++i) {
        const Point& point = way[i];
        const float life = std::min(static_cast<float>(Time::time - point.birth) / time, 1.0f);
        // At either end the point stands in for its missing neighbour, so the direction comes from
        // the one neighbour there is.
        const Vec2 along = elementOr(way, i + 1, point).position - elementOr(way, i - 1, point).position;
        const float halfWidth = width * widthMultiplier * widthOverLife.at(life, Vec4(1 - life)).x / 2;
        const Vec3 across(normalizedOrZero(Vec2(-along.y, along.x)) * halfWidth, 0);
        const float u = uv.x + uv.width * (1 - life);
        vertices.push_back({point.position - across, {u, uv.y}, tint.at(life)});
        vertices.push_back({point.position + across, {u, uv.max().y}, tint.at(life)});
        if (i == 0) continue;
        // Two triangles join this pair of vertices to the one before: for i = 1 the indices are 0,
        // 1, 2 and 2, 1, 3.
        for (const int corner : {-2, -1, 0, 0, -1, 1}) indices.push_back(2 * i + corner);
    }
    painter.drawTriangles({sharedMaterial().get(), sprite ? sprite->texture.get() : nullptr}, Mat4(), vertices,
                          indices);
}

void TrailRenderer::describe(Fields& fields) {
    Renderer::describe(fields);
    fields("sprite", sprite);
    fields("time", time);
    fields("minDistance", minDistance);
    fields("width", width);
    fields("widthMultiplier", widthMultiplier);
    fields("emitting", emitting);
    fields("widthOverLife", widthOverLife);
    tint.describe(fields);
}

}  // namespace cb
