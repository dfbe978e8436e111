#pragma once

#include "engine/core/Strings.h"
#include "view/wrappers/SpriteExpand.h"

namespace cb {

/// A 2D view that loads its picture from a sprite asset.
class ImageExpand : public SpriteExpand {
public:
    ImageExpand() { uitype = UICompConst::comp_img; }

    /// No `url` clears the picture; one that cannot be loaded leaves it as it is.
    void setSkin(const OptionalText& url, const std::string& boundlename, bool adjustSize = true);
    /// Has no effect: a sprite brings its own borders.
    void setSizeGrid(float, float, float, float) {}
};

}  // namespace cb
