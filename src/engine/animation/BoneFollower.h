#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace cb {

class SkeletonAnimation;

/// Keeps its object on a bone, so that a mount point moves with the animation.
class BoneFollower final : public Component {
public:
    Handle<SkeletonAnimation> skeleton;  ///< the nearest one above, unless set
    std::string bone;                    ///< looked up when the component is enabled
    bool followRotation = true;

    void describe(Fields& fields) override;
    void onEnable() override;
    void onLateUpdate() override;

private:
    int _boneIndex = -1;
};

}  // namespace cb
