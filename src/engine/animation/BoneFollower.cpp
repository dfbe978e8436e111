/*
 * Copies a bone's placement to the object's local position and, if asked, its rotation about z.
 * The bone's index is found in `onEnable` and reused by each `onLateUpdate`.
 */
#include "engine/animation/BoneFollower.h"

#include "engine/animation/SkeletonAnimation.h"

namespace cb {

void BoneFollower::describe(Fields& fields) {
    fields("skeleton", skeleton);
    fields("bone", bone);
    fields("followRotation", followRotation);
}

void BoneFollower::onEnable() {
    if (!skeleton && object().parent()) skeleton = object().parent()->getComponentInParent<SkeletonAnimation>();
    _boneIndex = skeleton && skeleton->skeletonData ? skeleton->skeletonData->findBone(bone) : -1;
    // Places the object at once, without waiting for the next late update.
    onLateUpdate();
}

void BoneFollower::onLateUpdate() {
    if (!skeleton || _boneIndex < 0) return;
    Mat4 placement = skeleton->boneToLocal(_boneIndex);
    // The bone's placement is relative to the skeleton's object. A direct child can use it as it
    // is; elsewhere it goes through world space into the parent's.
    if (SceneObject* parent = object().parent(); parent != &skeleton->object()) {
        placement = (parent ? parent->worldToLocal() : Mat4()) * skeleton->object().localToWorld() * placement;
    }
    object().setLocalPosition(placement[3]);
    if (!followRotation) return;
    // The angle of the bone's x axis: an axis along (0, 1) gives 90 degrees.
    object().setLocalEulerAngles({0, 0, std::atan2(placement[0].y, placement[0].x) * radiansToDegrees});
}

}  // namespace cb
