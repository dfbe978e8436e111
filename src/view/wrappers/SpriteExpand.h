#pragma once

#include "view/wrappers/BaseViewExpand.h"

namespace cb {

class Image;

/// A 2D view that also holds its object's UI image, when that has one.
class SpriteExpand : public BaseViewExpand {
public:
    BaseViewExpand& bindCObject(SceneObject* cobj) override;

    void setColor(float r, float g, float b, float a);

    Handle<Image> __imageComp;
};

}  // namespace cb
