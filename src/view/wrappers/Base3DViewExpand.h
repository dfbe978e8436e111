#pragma once

#include "framework/services/PoolTools.h"
#include "view/wrappers/BaseViewExpand.h"

namespace cb {

/// A view of an object of the 3D scene.
class Base3DViewExpand : public BaseViewExpand, public PoolTools::KeptWithoutConfig {
public:
    Base3DViewExpand() {
        posStyle = UICompConst::posStyle_3d;
        uitype = UICompConst::comp_base3d;
    }
};

}  // namespace cb
