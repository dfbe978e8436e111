/*
 * Shows a skeleton as a renderer in the world. The state is made on creation, counts time each
 * frame and is posed when drawn, and its pixels become world units on the way out. Without a
 * state, nothing is drawn or advanced.
 */
#include "engine/animation/SkeletonAnimation.h"

#include "engine/core/Time.h"

namespace cb {
namespace {

const Mat4 pixelsToUnits = Placement{.scale = Vec2(1 / pixelsPerUnit)}.matrix();

}  // namespace

Mat4 SkeletonAnimation::boneToLocal(int bone) const {
    Mat4 matrix = state() ? state()->boneToSkeleton(bone) : Mat4();
    // Only the position is converted. Scaling the axes too would shrink whatever is placed with
    // this matrix.
    matrix[3] = pixelsToUnits * matrix[3];
    return matrix;
}

Bounds SkeletonAnimation::localBounds() const {
    return state() ? state()->bounds().transformed(pixelsToUnits) : Bounds();
}

void SkeletonAnimation::draw(Painter& painter) const {
    if (!state()) return;
    state()->draw(painter, object().localToWorld() * pixelsToUnits, color, [&](const std::shared_ptr<Material>& own) {
        const std::shared_ptr<Material>* replacement = materialOverrides.find(own);
        // An override that maps to null counts as none.
        return replacement && *replacement ? replacement->get() : own.get();
    });
}

void SkeletonAnimation::describe(Fields& fields) {
    Renderer::describe(fields);
    describeSkeleton(fields);
    fields("color", color);
}

void SkeletonAnimation::onCreate() {
    // A state made by an earlier `initialize` is kept, along with what it plays.
    if (!state()) initialize();
}

void SkeletonAnimation::onAnimate() {
    if (state()) state()->advance(Time::deltaTime);
}

}  // namespace cb
