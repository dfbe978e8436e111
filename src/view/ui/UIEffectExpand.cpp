/*
 * Plays a clip and particles together and, once a target is set, bends the clip's motion toward
 * it. A start is only marked by `isStart`; the next onLateUpdate rewinds the clip and plays
 * everything. The children are moved in that same late update, on top of their current positions.
 */
#include "view/ui/UIEffectExpand.h"

#include <algorithm>

#include "engine/animation/ClipMixer.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/scene/SceneObject.h"

namespace cb {

void UIEffectExpand::onCreate() {
    animation = object().getComponentInChildren<ClipPlayer>();
    if (animation) {
        if (ClipState* state = animation->defaultState()) state->time = state->length();
        isStart = true;
    }
    // Only direct children are searched for particles, while the clip player may sit deeper. They
    // are stopped here to wait for PlayEffect.
    for (int i = 0; i < object().childCount(); ++i) {
        if (auto* particles = object().childAt(i)->getComponent<ParticleSystem>()) {
            particles->stop();
            particleSystems.emplace_back(particles);
        }
    }
}

void UIEffectExpand::SetTarget(SceneObject& transform) {
    // Drops offsets measured for an earlier target.
    offsetPos = {};
    isStart = true;
    setTarget = true;
    target = transform.position();
    for (const Handle<ParticleSystem>& particles : particleSystems) {
        if (particles) particles->object().setPosition(target);
    }
}

void UIEffectExpand::Play() {
    isStop = false;
    // With a start pending, onLateUpdate does the playing, so the effect is not started twice.
    if (!isStart) PlayEffect();
}

void UIEffectExpand::PlayEffect() {
    // A Stop made before the pending start keeps that start from playing.
    if (isStop) return;
    if (animation) animation->play();
    for (const Handle<ParticleSystem>& particles : particleSystems) {
        if (particles) particles->play();
    }
}

void UIEffectExpand::Stop() {
    isStop = true;
    if (animation) animation->stop();
    for (const Handle<ParticleSystem>& particles : particleSystems) {
        if (particles) particles->stop();
    }
}

void UIEffectExpand::ResetAnimation() {
    if (!animation || isStart) return;
    if (ClipState* state = animation->defaultState()) {
        state->time = 0;
        animation->sample(*state);
    }
}

void UIEffectExpand::onLateUpdate() {
    if (!animation) return;
    SceneObject& animated = animation->object();
    if (setTarget) {
        for (int i = 0; i < animated.childCount(); ++i) {
            SceneObject& child = *animated.childAt(i);
            // Measured before the child is moved below, so the offset spans the whole way from its
            // current position to the target.
            offsetPos[child.objectId()] = target - child.position();
        }
    }
    if (isStart) {
        // Must be cleared first, as ResetAnimation returns early while a start is pending.
        isStart = false;
        ResetAnimation();
        PlayEffect();
    }
    const ClipState* state = animation->defaultState();
    // A clip of no length has played to its end.
    const float length = state ? state->length() : 0;
    // The length test also guards `state`, which may be null here.
    const float t = length > 0 ? std::clamp(state->time / length, 0.0f, 1.0f) : 1.0f;
    for (int i = 0; i < animated.childCount(); ++i) {
        SceneObject& child = *animated.childAt(i);
        // For a child at x 2 and a target at 10 the offset is 8; a quarter into the clip the child
        // is drawn at 2 + 8 * 0.25 = 4, and at the end on the target.
        if (const Vec3* offset = offsetPos.find(child.objectId())) child.setPosition(child.position() + *offset * t);
    }
}

}  // namespace cb
