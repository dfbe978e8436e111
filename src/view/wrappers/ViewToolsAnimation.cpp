/*
 * Finds the clip players, animators and skeletons of an object, starts and stops them, and reports
 * how long they run. Clip players are driven through their named states, skeletons through the
 * shared `SpineExpand`. `playAni` picks one of the two ways by `isSpine`, and `playMixAni` takes
 * both. A missing player, state or animation gives a fallback number instead of an error.
 */
#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Lists.h"
#include "engine/ui/SkeletonGraphic.h"
#include "framework/services/LogsManager.h"
#include "view/animation/SpineExpand.h"
#include "view/wrappers/ViewTools.h"

namespace cb {
namespace {

/// Short, but not so short that a caller divides by zero.
constexpr float missingDuration = 0.01f;
// The answer when nothing was looked up: the type is not spine or, for the lookup by index, there
// is no skeleton with data.
constexpr float unmeasuredDuration = 1;

// Folds a missing player and a missing state into one null, so the callers need a single test.
ClipState* findState(ClipPlayer* ani, std::string_view aniName) {
    return ani ? ani->state(aniName) : nullptr;
}

const SkeletonData::Animation* findAnimation(const SkeletonHolder* skeleton, std::string_view label) {
    return skeleton && skeleton->skeletonData ? skeleton->skeletonData->findAnimation(label) : nullptr;
}

}  // namespace

std::vector<Animator*> ViewTools::getObjAnimator(SceneObject* trans) {
    return trans ? trans->getComponentsInChildren<Animator>() : std::vector<Animator*>();
}

std::vector<ClipPlayer*> ViewTools::getObjAni(SceneObject* trans, const OptionalText& aniName) {
    if (!trans) return {};
    std::vector<ClipPlayer*> players = trans->getComponentsInChildren<ClipPlayer>();
    if (!aniName) return players;
    // Dropping the players without the state comes first, because the next loop dereferences the
    // state of each one left.
    std::erase_if(players, [&](ClipPlayer* player) { return !player->state(*aniName); });
    for (ClipPlayer* player : players) player->state(*aniName)->time = 0;
    return players;
}

void ViewTools::setAnimationSpeed(ClipPlayer* ani, std::string_view aniName, float speed) {
    if (ClipState* state = findState(ani, aniName)) state->speed = speed;
}

float ViewTools::getAnimationLength(ClipPlayer* ani, std::string_view aniName) {
    const ClipState* state = findState(ani, aniName);
    return state ? state->length() : 0;
}

float ViewTools::getAnimationTime(ClipPlayer* ani, std::string_view aniName) {
    const ClipState* state = findState(ani, aniName);
    return state ? state->time : 0;
}

float ViewTools::playAni(SceneObject* obj, const std::string& aniName, bool isSpine, float aniSpeed, bool loop) {
    if (isSpine) {
        SpineExpand::Instance().PlayAnim(obj, aniName, loop);
        return getAniDuration(obj, aniName, ANI_TYPE_SPINE);
    }
    float longest = 0;
    // `getObjAni` has already set the state's time to 0 before `play`. Only clip players count
    // towards the result: the animators started below add nothing, and without a matching player
    // it is 0.
    for (ClipPlayer* player : getObjAni(obj, aniName)) {
        player->play(aniName);
        setAnimationSpeed(player, aniName, aniSpeed);
        longest = std::max(longest, getAnimationLength(player, aniName));
    }
    for (Animator* animator : getObjAnimator(obj)) animator->play(aniName);
    return longest;
}

float ViewTools::playMixAni(SceneObject* obj, const std::string& aniName, float aniSpeed, bool loop) {
    // Both calls really play. With a clip of 1.5 seconds and no such spine animation the result is
    // max(1.5, 0.01) = 1.5.
    const float keyframeLength = playAni(obj, aniName, false, aniSpeed, loop);
    return std::max(keyframeLength, playAni(obj, aniName, true, aniSpeed, loop));
}

void ViewTools::stopAni(SceneObject* obj, bool isSpine) {
    if (isSpine) return SpineExpand::Instance().StopAnim(obj);
    for (ClipPlayer* player : getObjAni(obj)) player->stop();
}

float ViewTools::getAniDuration(SceneObject* obj, std::string_view label, int aniType) {
    if (aniType != ANI_TYPE_SPINE) return unmeasuredDuration;
    SpineExpand& skeletons = SpineExpand::Instance();
    const SkeletonHolder* inWorld = skeletons.getAni(obj);
    // The skeleton in the world wins, and the UI one is asked for only when there is none. With
    // neither, the search gives null and the function ends at `missingDuration`.
    if (const auto* animation = findAnimation(inWorld ? inWorld : skeletons.getUIAni(obj), label)) {
        return animation->duration;
    }
    // Only a world skeleton that lacks the animation is logged. Otherwise the short duration is
    // returned silently.
    if (inWorld) {
        LogsManager::tempCullTag = "getAniDuration" + obj->name();
        LogsManager::warn(fmt::format("spine:{}没有这个动画:{}", obj->name(), label));
    }
    return missingDuration;
}

float ViewTools::getAniDurationByIndex(SceneObject* obj, int aniIndex, int aniType) {
    const SkeletonAnimation* skeleton = aniType == ANI_TYPE_SPINE ? SpineExpand::Instance().getAni(obj) : nullptr;
    if (!skeleton || !skeleton->skeletonData) return unmeasuredDuration;
    // Here the skeleton exists, so an index without an animation gives 0.01 and a warning, not the
    // 1 of an object that has no skeleton.
    if (const auto* animation = elementAt(skeleton->skeletonData->animations, aniIndex)) return animation->duration;
    LogsManager::warn(fmt::format("spine:{0}没有这个动画index:{1}", obj->name(), aniIndex));
    return missingDuration;
}

}  // namespace cb
