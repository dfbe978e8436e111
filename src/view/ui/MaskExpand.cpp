/*
 * Cuts the hole by writing its centre, size and shape into a material of its own, and answers
 * whether a pointer falls inside it. onCreate makes the material and must run before SetTarget,
 * which writes to it unchecked. The hole has two sizes: `size`, which IsInRange tests, and the
 * drawn one, which goes to the shader alone. PassEvent does no range test, so the caller combines
 * it with IsInRange.
 */
#include "view/ui/MaskExpand.h"

#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "view/camera/CameraTools.h"
#include "view/ui/EventPassing.h"

namespace cb {
namespace {

constexpr const char* holeShader = "UI/ImageWithHole";
constexpr float hardEdge = 100;
constexpr int unset = -1;

}  // namespace

void MaskExpand::onCreate() {
    image = object().getComponent<Image>();
    material = Material::create(holeShader);
    if (image) image->setMaterial(material);
}

void MaskExpand::SetTarget(float centerX, float centerY, float width, float height, int shape, int passType,
                           int showType, float showWidth, float showHeight) {
    material->setFloat("_MaskMode", static_cast<float>(shape));
    center = {centerX, centerY};
    material->setVector("_Center", {centerX, centerY, 0, 0});
    size = {width * 0.5f, height * 0.5f};
    // IsInRange tests this shape as well, so a `showType` other than -1 changes the touch area
    // along with the picture.
    this->shape = showType == unset ? shape : showType;
    this->passType = static_cast<PassType>(passType);
    material->setFloat("_TransitionRange", hardEdge);
    if (this->shape != 0) {
        material->disableKeyword("_MASKMODE_ROUND");
        material->enableKeyword("_MASKMODE_RECTANGLE");
        // Here `showHeight` alone decides, while a circle looks only at `showWidth`. With 200 by
        // 100 and a shown 240 by 120, the drawn half size is 120 by 60 but touches count within
        // 100 by 50.
        const Vec2 half = showHeight == unset ? size : Vec2(showWidth * 0.5f, showHeight * 0.5f);
        material->setVector("_RectangleSize", {half.x, half.y, 0, 0});
    } else {
        material->enableKeyword("_MASKMODE_ROUND");
        material->disableKeyword("_MASKMODE_RECTANGLE");
        material->setFloat("_Radius", showWidth == unset ? size.x : showWidth * 0.5f);
    }
}

void MaskExpand::setBorderAlpha(float value) {
    material->setFloat("_TransitionRange", value);
}

bool MaskExpand::IsInRange(const UiEvent& eventData) const {
    const Vec2 d = CameraTools::ScreenPointToUIPos(object().getComponent<RectTransform>(), eventData.position) - center;
    if (shape != 0) return std::abs(d.x) < size.x && std::abs(d.y) < size.y;
    // A circle takes its radius from half the width; the height plays no part.
    return glm::length(d) <= size.x;
}

void MaskExpand::PassEvent(UiEvent& data, UiEventType function) {
    if (passType == PassType::NotPass) return;
    EventPassing::toObjectsBelow(object(), data, function, passType == PassType::OnlyOnce ? 1 : -1);
}

}  // namespace cb
