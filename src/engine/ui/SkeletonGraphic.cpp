/*
 * Shows an animated skeleton as a UI graphic: `onAnimate` advances its state, and `draw` places it
 * at the pivot and picks its materials.
 */
#include "engine/ui/SkeletonGraphic.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/ui/RectTransform.h"

namespace cb {

void SkeletonGraphic::draw(Painter& painter, const Brush& brush, Rect area) const {
    if (!state()) return;
    // An area of 100 by 50 from (-50, -25) with a central pivot gives (0, 0).
    const Placement origin{.position = area.min() + area.size() * rectTransform().pivot()};
    const auto choose = [&](const std::shared_ptr<Material>& own) {
        const std::shared_ptr<Material> replacement = materialOverrides.valueOr(own->mainTexture());
        // A null replacement falls back to the skeleton's own material.
        return replacement ? replacement.get() : own.get();
    };
    state()->draw(painter, object().localToWorld() * origin.matrix(), brush.tint, choose);
}

void SkeletonGraphic::describe(Fields& fields) {
    Graphic::describe(fields);
    describeSkeleton(fields);
    fields("timeScale", timeScale);
}

void SkeletonGraphic::onCreate() {
    Graphic::onCreate();
    // A state that exists already is kept.
    if (!state()) initialize();
}

void SkeletonGraphic::onAnimate() {
    if (state()) state()->advance(Time::deltaTime * timeScale);
}

}  // namespace cb
