/*
 * Drives a UI text and its outline through one view. The text is also kept in the view, so it can
 * be read back even when the object has no text component; binding does not fill it from the
 * component.
 */
#include "view/wrappers/LabelExpand.h"

#include "engine/core/Console.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "view/wrappers/ViewExtensionMethods.h"

namespace cb {

BaseViewExpand& LabelExpand::bindCObject(SceneObject* cobj) {
    BaseViewExpand::bindCObject(cobj);
    __textComp = cobj ? cobj->getComponent<Text>() : nullptr;
    return *this;
}

void LabelExpand::setText(std::string_view str) {
    _text = str;
    if (__textComp) __textComp->text = _text;
}

void LabelExpand::setColor(float r, float g, float b, float a) {
    if (__textComp) ViewExtensionMethods::SetLabelColor(*__textComp, r, g, b, a);
}

void LabelExpand::setFontSize(int value) {
    if (__textComp) ViewExtensionMethods::SetLabelFontSize(*__textComp, value);
}

void LabelExpand::setWrapStyle(int xSyle, int yStyle) {
    if (!__textComp) return;
    // The numbers are cast without a range check, so callers must pass values that the overflow
    // enums define.
    __textComp->verticalOverflow = static_cast<VerticalOverflow>(xSyle);
    __textComp->horizontalOverflow = static_cast<HorizontalOverflow>(yStyle);
}

void LabelExpand::setOutLine(int xlen, int ylen, int r, int g, int b, int a) {
    if (!__cobject) return;
    // The outline is added on the first call and reused afterwards, so later calls restyle it
    // instead of stacking another.
    if (!__outLineComp) __outLineComp = __cobject->addComponent<Outline>();
    __outLineComp->distance = {xlen, ylen};
    __outLineComp->color = Color::fromVec4({r, g, b, a});
}

void LabelExpand::setShade() {
    Console::log("1");
    Console::log("1");
}

}  // namespace cb
