/*
 * Keeps a renderer's material list and decides when it is filled and when it is copied. The
 * getters go through `sharedMaterials`, which fills the list on first use, and `materials`, which
 * then clones it once; `_isListSettled` and `_ownsMaterials` remember these two steps. `bounds`
 * and `drawOrder` are worked out at each call from the subclass's box and the first material.
 */
#include "engine/render/Renderer.h"

#include "engine/scene/Fields.h"

namespace cb {

namespace {

// The static null gives an empty list something to return by reference.
const std::shared_ptr<Material>& firstOf(const Materials& materials) {
    static const std::shared_ptr<Material> none;
    return materials.empty() ? none : materials.front();
}

}  // namespace

const Materials& Renderer::sharedMaterials() const {
    // Decided once: a list that was set empty stays empty, and a described list wins over
    // `_onlyMaterial`.
    if (!std::exchange(_isListSettled, true) && _materials.empty()) {
        _materials.push_back(_onlyMaterial ? _onlyMaterial : defaultMaterial());
    }
    return _materials;
}

void Renderer::setSharedMaterials(const Materials& materials) {
    _materials = materials;
    _isListSettled = true;
    _ownsMaterials = false;
}

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
    return firstOf(sharedMaterials());
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials().empty()) _materials.emplace_back();
    _materials.front() = std::move(material);
    _ownsMaterials = false;
}

const Materials& Renderer::materials() {
    // Settles the list first, so that a default material is cloned too.
    sharedMaterials();
    if (!std::exchange(_ownsMaterials, true)) {
        for (std::shared_ptr<Material>& material : _materials) {
            if (material) material = material->clone();
        }
    }
    return _materials;
}

void Renderer::setMaterials(const Materials& materials) {
    setSharedMaterials(materials);
    _ownsMaterials = true;
}

const std::shared_ptr<Material>& Renderer::material() {
    return firstOf(materials());
}

void Renderer::setMaterial(std::shared_ptr<Material> material) {
    // The other slots must be cloned before the flag below claims the whole list as this
    // renderer's own.
    if (sharedMaterials().size() > 1) materials();
    setSharedMaterial(std::move(material));
    _ownsMaterials = true;
}

Bounds Renderer::bounds() const {
    return localBounds().transformed(object().localToWorld());
}

DrawOrder Renderer::drawOrder() const {
    const std::shared_ptr<Material>& first = sharedMaterial();
    return {sortingLayerID, sortingOrder, first ? first->renderQueue() : RenderQueue::transparent};
}

void Renderer::describe(Fields& fields) {
    fields("sortingLayer", sortingLayerID);
    fields("sortingOrder", sortingOrder);
    fields("material", _onlyMaterial);
    fields("materials", _materials);
}

std::shared_ptr<Material> Renderer::defaultMaterial() const {
    return Material::defaultFor(ShaderNames::sprite);
}

}  // namespace cb
