/*
 * Advances chains of animation clips once per update, with one chain for each `ClipPlayer`.
 * Starting a chain plays its first step, which records its own end time; each update compares that
 * time with the engine clock, erases a finished step from the front and plays the next. The list
 * is shared with the caller, who sees it shrink as the steps end.
 */
#include "view/animation/AnimationManager.h"

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "framework/services/LogsManager.h"

namespace cb {

void AnimationSequence::Play(ClipPlayer& animation, float startTime) {
    const ClipState* clip = animation.state(name);
    if (!clip) {
        // With a negative `time` this end already lies in the past, so a step that does not loop
        // gives way at the next update.
        endTime = startTime + time;
        return;
    }
    // Started at 10 with a `time` of -1 and a clip of 2.5 seconds, the step ends at 12.5.
    endTime = startTime + (time < 0 ? clip->length() : time);
    animation.play(name);
}

bool AnimationSequence::IsEnd(float now) const {
    if (time < 0 && isLoop) return false;
    return now >= endTime;
}

AnimationManager& AnimationManager::Instance() {
    if (!_instace) _instace = &Scene::create("AnimationManager").addComponent<AnimationManager>();
    return *_instace;
}

void AnimationManager::PlayAnimationSequence(ClipPlayer* animation, AnimationChain sequences) {
    if (!sequences || sequences->empty()) return LogsManager::errorTag("AnimationManager", "动画序列为空");
    if (!animation) return;
    // A clip the component plays outside any chain goes on until the new chain plays one.
    if (sequenceOf(animation)) StopSequence(animation);
    // Played only after the earlier chain is gone, because `StopSequence` halts the component and
    // drops all its entries.
    sequences->front().Play(*animation, static_cast<float>(Time::time));
    dicSequence.push_back({animation, std::move(sequences)});
}

void AnimationManager::StopSequence(ClipPlayer* animation) {
    if (!animation) return;
    animation->stop();
    std::erase_if(dicSequence, [&](const Chain& chain) { return chain.animation.get() == animation; });
}

const std::vector<AnimationSequence>* AnimationManager::sequenceOf(const ClipPlayer* animation) const {
    for (const Chain& chain : dicSequence) {
        if (chain.animation && chain.animation.get() == animation) return chain.steps.get();
    }
    return nullptr;
}

void AnimationManager::onUpdate() {
    const auto now = static_cast<float>(Time::time);
    // Dead handles go first, since the loop below dereferences `chain.animation`.
    std::erase_if(dicSequence, [](const Chain& chain) { return !chain.animation; });
    for (Chain& chain : dicSequence) {
        std::vector<AnimationSequence>& steps = *chain.steps;
        // The caller may have emptied its list meanwhile: that ends the chain as its last step would.
        if (!steps.empty() && !steps.front().IsEnd(now)) continue;
        if (!steps.empty()) steps.erase(steps.begin());
        if (!steps.empty()) {
            steps.front().Play(*chain.animation, now);
            continue;
        }
        chain.animation->stop();
        // Only noted here: erasing from `dicSequence` now would invalidate the running loop.
        removeList.push_back(chain.animation);
    }
    for (const Handle<ClipPlayer>& animation : removeList) {
        std::erase_if(dicSequence, [&](const Chain& chain) { return chain.animation == animation; });
    }
    removeList.clear();
}

}  // namespace cb
