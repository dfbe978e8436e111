/*
 * Looks up the image right after the base class has bound the object; without one the handle is
 * empty and setColor does nothing.
 */
#include "view/wrappers/SpriteExpand.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "view/wrappers/ViewExtensionMethods.h"

namespace cb {

BaseViewExpand& SpriteExpand::bindCObject(SceneObject* cobj) {
    BaseViewExpand::bindCObject(cobj);
    __imageComp = cobj ? cobj->getComponent<Image>() : nullptr;
    return *this;
}

void SpriteExpand::setColor(float r, float g, float b, float a) {
    if (__imageComp) ViewExtensionMethods::SetImageColor(*__imageComp, r, g, b, a);
}

}  // namespace cb
