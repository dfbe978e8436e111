/*
 * Keeps the list of live drawables, joined on enabling and left on disabling or destruction, and
 * by default matches a drawable's layer against a camera's mask.
 */
#include "engine/render/Drawable.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace cb {

Drawable::~Drawable() {
    allLive().remove(_slot);
}

LiveList<Drawable>& Drawable::allLive() {
    static auto& drawables = *new LiveList<Drawable>;  // outlives the scene
    return drawables;
}

bool Drawable::isDrawnBy(const Camera* camera) const {
    return camera && camera->sees(object().layer());
}

void Drawable::onEnable() {
    allLive().add(*this, _slot);
}

void Drawable::onDisable() {
    allLive().remove(_slot);
}

}  // namespace cb
