/*
 * Gives UI graphics their material, their rectangle and their stored fields.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/Material.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"

namespace cb {

const std::shared_ptr<Material>& Graphic::material() const {
    static const std::shared_ptr<Material> standard = Material::defaultFor(ShaderNames::ui);
    return _material ? _material : standard;
}

RectTransform& Graphic::rectTransform() const {
    return object().getOrAddComponent<RectTransform>();
}

void Graphic::describe(Fields& fields) {
    fields("color", color);
    fields("raycastTarget", raycastTarget);
    // Stores the member, not `material()`, so a graphic without its own stays null and goes on
    // using the shared one.
    fields("material", _material);
}

}  // namespace cb
