#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"
#include "engine/scene/Component.h"

namespace cb {

class ClipPlayer;
class ParticleSystem;

/// A UI effect of a clip and particles that can fly to a target: over the clip, each animated child is drawn from
/// where the clip puts it to the target.
class UIEffectExpand final : public Component {
public:
    Handle<ClipPlayer> animation;          ///< the first clip player at or below the object
    Vec3 target;                           ///< world position
    OrderedMap<ObjectId, Vec3> offsetPos;  ///< from each child of the animated object to the target
    std::vector<Handle<ParticleSystem>> particleSystems;
    bool isStart = false;
    bool setTarget = false;
    bool isStop = false;

    void SetTarget(SceneObject& transform);
    void Play();
    void PlayEffect();
    void Stop();
    void ResetAnimation();

    void onCreate() override;
    void onLateUpdate() override;
};

}  // namespace cb
