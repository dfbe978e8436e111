/*
 * Registers the animation components by name and the two animation asset kinds by file extension.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/BoneFollower.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonMaterialOverrides.h"
#include "engine/animation/TrailRenderer.h"
#include "engine/assets/Assets.h"
#include "engine/scene/ComponentTypes.h"

namespace cb {
namespace {

// One loader for both kinds: it parses the source as JSON and passes on `Assets::findReferenced`,
// through which the new asset looks up the assets that it names. A kind needs only a constructor
// that takes these two arguments.
template <class T>
std::shared_ptr<Asset> load(AssetSource& source) {
    return std::make_shared<T>(source.json(), &Assets::findReferenced);
}

}  // namespace

void registerAnimationTypes() {
    Assets::addKind(".clips", &load<ClipSet>);
    Assets::addKind(".skeleton", &load<SkeletonData>);

    ComponentTypes::add<Animator>("Animator");
    ComponentTypes::add<BoneFollower>("BoneFollower");
    ComponentTypes::add<ClipPlayer>("ClipPlayer");
    ComponentTypes::add<ParticleSystem>("ParticleSystem");
    ComponentTypes::add<SkeletonAnimation>("SkeletonAnimation");
    ComponentTypes::add<SkeletonMaterialOverrides>("SkeletonMaterialOverrides");
    ComponentTypes::add<TrailRenderer>("TrailRenderer");
}

}  // namespace cb
