/*
 * Plays any number of a set's clips at once and writes their weighted blend into scene objects.
 * `bind` makes one state for each clip and one binding for each channel, in the set's order, so
 * that a channel number picks both the binding and a clip's curve. `advance` moves times and
 * weights on, has `show` blend and write the channels, and then stops the clips that have run out.
 * A binding remembers the value it found, which stands in where clips give none and is restored
 * when they let go.
 */
#include "engine/animation/ClipMixer.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Lists.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"

namespace cb {
namespace {

using Property = ClipSet::Property;

// Maps a state's running time into the clip. For ping-pong the cycle is twice the length: at
// second 3 of a 2 second clip, 2 - |3 - 2| = 1, on the way back.
float timeInClip(const ClipState& state) {
    const float length = state.length();
    if (state.wrapMode == WrapMode::Loop) return timeInCycle(state.time, length);
    if (state.wrapMode == WrapMode::PingPong) return length - std::abs(timeInCycle(state.time, 2 * length) - length);
    return std::clamp(state.time, 0.0f, length);
}

// Only `Once` ever finishes; a clip played backwards does so at 0.
bool hasFinished(const ClipState& state) {
    return state.wrapMode == WrapMode::Once && (state.speed < 0 ? state.time <= 0 : state.time >= state.length());
}

/// Nothing when no playing state animates the channel. What cannot be blended follows the weightiest state.
std::optional<Vec4> blend(std::span<const ClipState> states, size_t channel, Property property, Vec4 rest) {
    Vec4 sum, weightiest = rest;
    float total = 0, greatest = 0;
    bool isDriven = false;
    for (const ClipState& state : states) {
        if (!state.playing) continue;
        const Curve& curve = state.clip->curves[channel];
        // The rest value is the curve's fallback, and the state's weight counts towards the total
        // either way.
        const Vec4 value = curve.at(timeInClip(state), rest);
        isDriven |= !curve.empty();
        sum += value * state.weight;
        total += state.weight;
        // Strictly greater, so of equally weighty states the first in the set's order wins.
        if (state.weight > greatest) {
            greatest = state.weight;
            weightiest = value;
        }
    }
    if (!isDriven) return std::nullopt;
    // Dividing by the total keeps the result in range when the weights do not add up to 1, as when
    // a fade is interrupted: 0 at weight 0.5 and 10 at weight 1 give 6.67. An on/off flag or a
    // sprite index has no meaningful average.
    return property == Property::Active || property == Property::Sprite || total <= 0 ? weightiest : sum / total;
}

}  // namespace

// Picks what the channel drives. Alpha prefers a `GroupAlpha`; colour, alpha and sprite then try
// `SpriteRenderer` and `Image`, and the first two go on to `Graphic` and `SkeletonAnimation`.
// `owner` stays null when nothing fits, and `read` and `write` rely on their callers to check it.
ClipMixer::Binding::Binding(SceneObject* object, Property property) : property(property), object(object) {
    if (!object) return;
    const auto tintThrough = [&](auto* component) {
        if (!component) return false;
        owner = component;
        color = &component->color;
        alpha = &component->color.a;
        if constexpr (requires { component->sprite; }) sprite = &component->sprite;
        return true;
    };
    GroupAlpha* group = property == Property::Alpha ? object->getComponent<GroupAlpha>() : nullptr;
    if (group) {
        owner = group;
        alpha = &group->alpha;
    } else if (property != Property::Color && property != Property::Alpha && property != Property::Sprite) {
        owner = object;
    } else if (!tintThrough(object->getComponent<SpriteRenderer>()) && !tintThrough(object->getComponent<Image>())) {
        if (property == Property::Sprite) return;
        if (!tintThrough(object->getComponent<Graphic>())) tintThrough(object->getComponent<SkeletonAnimation>());
    }
    if (owner) rest = read();
    if (sprite) restSprite = *sprite;
}

Vec4 ClipMixer::Binding::read() const {
    switch (property) {
        case Property::Position: return {object->localPosition(), 0};
        case Property::Rotation: return {object->localEulerAngles(), 0};
        // Brought into -180 to 180, so that 350 rests as -10 and blends the short way to small
        // angles.
        case Property::Angle: return Vec4(std::remainder(object->localEulerAngles().z, 360.0f));
        case Property::Scale: return {object->localScale(), 0};
        case Property::Color: return color->toVec4();
        case Property::Alpha: return Vec4(*alpha);
        case Property::Active: return Vec4(object->activeSelf() ? 1 : 0);
        // An index outside the sprite list, which makes `write` fall back to `restSprite`.
        case Property::Sprite: return Vec4(-1);
    }
    return {};
}

void ClipMixer::Binding::write(Vec4 value, const ClipSet& clips) const {
    switch (property) {
        case Property::Position: object->setLocalPosition(value); break;
        case Property::Rotation: object->setLocalEulerAngles(value); break;
        case Property::Angle: object->setLocalEulerAngles({Vec2(object->localEulerAngles()), value.x}); break;
        case Property::Scale: object->setLocalScale(value); break;
        case Property::Color: *color = Color::fromVec4(value); break;
        case Property::Alpha: *alpha = value.x; break;
        case Property::Active: object->setActive(value.x != 0); break;
        case Property::Sprite: *sprite = elementOr(clips.sprites, toInt(value.x), restSprite); break;
    }
}

// Returning early for the same set keeps times and weights. The states point at clips inside the
// set, which `_clips` keeps alive; pointers to the old states are invalid after a new set is
// bound.
void ClipMixer::bind(const std::shared_ptr<ClipSet>& clips, SceneObject& root) {
    if (clips == _clips) return;
    _clips = clips;
    _states.clear();
    _bindings.clear();
    if (!clips) return;
    for (const ClipSet::Clip& clip : clips->clips) _states.push_back({&clip, clip.wrapMode});
    for (const auto& [path, property] : clips->channels) _bindings.emplace_back(root.findPath(path), property);
}

ClipState* ClipMixer::find(std::string_view name) {
    const auto found = std::ranges::find(_states, name, &ClipState::name);
    return found == _states.end() ? nullptr : &*found;
}

bool ClipMixer::isPlaying() const {
    return std::ranges::any_of(_states, &ClipState::playing);
}

void ClipMixer::play(ClipState& state, float fadeSeconds) {
    // Asked before any state is stopped below. With nothing playing there is nothing to fade from,
    // so the state starts at full weight.
    const bool fades = fadeSeconds > 0 && isPlaying();
    for (ClipState& other : _states) {
        if (&other == &state || !other.playing) continue;
        if (fades) {
            // A fade of 0.25 s loses 4 of weight a second; a state at half weight is gone in half
            // that time.
            other.fadeRate = -1 / fadeSeconds;
        } else {
            stop(other);
        }
    }
    // A finished clip rests at its end, where it would finish again at once. One stopped midway or
    // still playing keeps its time.
    if (!state.playing && hasFinished(state)) state.time = state.speed < 0 ? state.length() : 0;
    state.playing = true;
    state.fadeRate = fades ? 1 / fadeSeconds : 0;
    if (!fades) state.weight = 1;
}

void ClipMixer::stop(ClipState& state) {
    state.playing = false;
    state.time = state.weight = state.fadeRate = 0;
}

void ClipMixer::stopAll() {
    for (ClipState& state : _states) stop(state);
}

void ClipMixer::advance(float seconds) {
    if (!isPlaying()) return;
    for (ClipState& state : _states) {
        if (!state.playing) continue;
        state.time += seconds * state.speed;
        if (state.fadeRate != 0) state.weight = std::clamp(state.weight + state.fadeRate * seconds, 0.0f, 1.0f);
        // Stopped before the sampling, so a state that has faded out no longer takes part in the
        // blend.
        if (state.fadeRate < 0 && state.weight == 0) stop(state);
    }
    sample();
    // Only now, so that a clip's last pose is shown before it stops.
    for (ClipState& state : _states) {
        // A clip that is fading out is not stopped at its end: it goes on giving its last pose
        // until its weight reaches 0.
        if (!state.playing || state.fadeRate < 0 || !hasFinished(state)) continue;
        const float end = timeInClip(state);
        stop(state);
        // `stop` rewinds, so the end is put back; `play` recognises a finished clip by it. The
        // pose stays on the objects, since `advance` does nothing while no state plays.
        state.time = end;
    }
}

void ClipMixer::sample() {
    show(_states);
}

void ClipMixer::sample(const ClipState& state) {
    // A copy, so that the real state's weight and playing flag stay as they are.
    ClipState alone = state;
    alone.playing = true;
    alone.weight = 1;
    show({&alone, 1});
}

void ClipMixer::show(std::span<const ClipState> states) {
    for (size_t channel = 0; channel < _bindings.size(); ++channel) {
        Binding& binding = _bindings[channel];
        const std::optional<Vec4> value = blend(states, channel, binding.property, binding.rest);
        // What the last clip left behind is put back once, and is then free for others to set.
        const bool wasDriven = std::exchange(binding.isDriven, value.has_value());
        // The binding's raw pointers are used only while `owner` is set.
        if (binding.owner && (value || wasDriven)) binding.write(value.value_or(binding.rest), *_clips);
    }
}

}  // namespace cb
