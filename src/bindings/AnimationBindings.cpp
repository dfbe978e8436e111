/*
 * Exposes skeletons, clip players, animators, particles and trails to scripts. Skeletons in the
 * world and in the UI share one set of members, written once as a template over their common
 * interface. A skeleton may have no animation state, so the shared members test for it and fall
 * back to a neutral result. bindAnimation runs the groups and then registers the tween types.
 */
#include "bindings/Bindings.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/TrailRenderer.h"
#include "engine/script/Binder.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/SkeletonGraphic.h"

namespace cb {

namespace {

/// What skeletons in the world and in the UI have in common.
template <class T>
ClassBinder<T> withSkeletonMembers(ClassBinder<T> binder) {
    // Takes and returns the binder, so that the caller can go on chaining the members that only
    // its own type has.
    return binder
        .method(
            "play",
            [](T& self, std::string_view name, bool loop, int track) {
                // Scripts pass the name first and may omit loop and track; the state wants the
                // track first. Without a state the result is false.
                return self.state() && self.state()->play(track, name, loop);
            },
            defaults(false, 0))
        .method("setSkin",
                [](T& self, std::string_view name) {
                    // The name is stored even when there is no state yet, so the choice is not
                    // lost; an existing state changes at once.
                    self.initialSkin = name;
                    if (self.state()) self.state()->setSkin(name);
                })
        .method("durationOf",
                [](T& self, std::string_view name) {
                    // Looks in the skeleton's data, not its state, so it works before anything
                    // plays. Missing data or an unknown name gives 0.
                    const auto* animation = self.skeletonData ? self.skeletonData->findAnimation(name) : nullptr;
                    return animation ? animation->duration : 0;
                })
        .property("currentAnimation",
                  [](T& self) {
                      // Only track 0 is reported; with nothing playing there, scripts get null.
                      const auto* now = self.state() ? self.state()->playing(0) : nullptr;
                      return now ? now->animation->name.c_str() : nullptr;
                  })
        .property("trackTime", [](T& self) {
            const auto* now = self.state() ? self.state()->playing(0) : nullptr;
            return now ? now->time : 0;
        });
}

void bindSkeletons(ScriptModule& module) {
    withSkeletonMembers(module.type<SkeletonAnimation, Renderer>("SkeletonAnimation"))
        .field("color", &SkeletonAnimation::color)
        .property(
            "timeScale", [](SkeletonAnimation& self) { return self.state() ? self.state()->timeScale : 1; },
            [](SkeletonAnimation& self, float scale) {
                // The speed lives in the state: without one, a write has no effect and a read
                // gives 1. SkeletonGraphic has a field of its own and needs no such test.
                if (self.state()) self.state()->timeScale = scale;
            });

    withSkeletonMembers(module.type<SkeletonGraphic, Graphic>("SkeletonGraphic"))
        .field("timeScale", &SkeletonGraphic::timeScale);
}

void bindClips(ScriptModule& module) {
    // Each overload is picked by its parameter list, so scripts can call the same name with or
    // without a clip.
    module.type<ClipPlayer, Component>("ClipPlayer")
        .method("play", overload<>(&ClipPlayer::play))
        .method("play", overload<std::string_view>(&ClipPlayer::play))
        .method("crossFade", &ClipPlayer::crossFade)
        .method("stop", overload<>(&ClipPlayer::stop))
        .method("stop", overload<std::string_view>(&ClipPlayer::stop))
        .method("isPlaying", overload<>(&ClipPlayer::isPlaying))
        .method("isPlaying", overload<std::string_view>(&ClipPlayer::isPlaying));

    module.type<Animator, Component>("Animator")
        .method("play", &Animator::play)
        .property("currentState", &Animator::currentState)
        .field("speed", &Animator::speed);
}

void bindEffects(ScriptModule& module) {
    module.type<ParticleSystem, Renderer>("ParticleSystem")
        .method("play", &ParticleSystem::play)
        .method("stop", &ParticleSystem::stop)
        .method("clear", &ParticleSystem::clear)
        .property("isPlaying", &ParticleSystem::isPlaying)
        .property("particleCount", &ParticleSystem::particleCount)
        .field("simulationSpeed", &ParticleSystem::simulationSpeed);

    module.type<TrailRenderer, Renderer>("TrailRenderer")
        .method("clear", &TrailRenderer::clear)
        .field("emitting", &TrailRenderer::emitting)
        .field("widthMultiplier", &TrailRenderer::widthMultiplier);
}

}  // namespace

void bindAnimation(ScriptModule& module) {
    bindSkeletons(module);
    bindClips(module);
    bindEffects(module);

    // Opaque: scripts hand them back to whatever made them.
    module.type<Tween>("Tween");
    // Registered with Tween as its base, so a script can pass a Sequence where a Tween is
    // expected.
    module.type<Sequence, Tween>("Sequence");
}

}  // namespace cb
