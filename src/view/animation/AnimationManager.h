#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Component.h"

namespace cb {

/// One step of a chain of keyframe clips.
struct AnimationSequence {
    AnimationSequence() = default;
    AnimationSequence(std::string name, bool isLoop, float time) : name(std::move(name)), isLoop(isLoop), time(time) {}

    std::string name;
    /// With a negative `time`, the step never ends by itself.
    bool isLoop = false;
    /// Seconds; a negative one means the clip's own length.
    float time = 0;
    /// Engine time, set when the step starts.
    float endTime = 0;

    /// Without a clip of that name the step lasts `time` and shows nothing.
    void Play(ClipPlayer& animation, float startTime);
    bool IsEnd(float now) const;
};

/// A chain of steps, the first one playing. It stays the caller's: the manager takes each step off as it ends.
using AnimationChain = std::shared_ptr<std::vector<AnimationSequence>>;

/// Plays chains of clips, step after step, and drops each when it ends or is stopped.
class AnimationManager : public Component {
public:
    /// Made on first use, and made anew when its object was destroyed.
    static AnimationManager& Instance();

    /// Stops the component's earlier chain. A missing or empty chain is logged and changes nothing.
    void PlayAnimationSequence(ClipPlayer* animation, AnimationChain sequences);
    void StopSequence(ClipPlayer* animation);
    /// Null when it has none.
    const std::vector<AnimationSequence>* sequenceOf(const ClipPlayer* animation) const;

    void onUpdate() override;

private:
    struct Chain {
        Handle<ClipPlayer> animation;
        AnimationChain steps;
    };

    static inline Handle<AnimationManager> _instace;

    std::vector<Chain> dicSequence;
    std::vector<Handle<ClipPlayer>> removeList;
};

}  // namespace cb
