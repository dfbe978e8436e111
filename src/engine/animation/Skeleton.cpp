/*
 * Plays animations on stacked tracks and works out poses on demand. `play` and `advance` change
 * only the tracks and their clocks. `mixed` folds the tracks' curves into one value, from which
 * `boneToParent` and `colorOf` build matrices and tints. `forEachPicture` joins these matrices
 * with the pictures that the slots show, for both `bounds` and `draw`.
 */
#include "engine/animation/Skeleton.h"

#include "engine/assets/Sprite.h"
#include "engine/core/Lists.h"
#include "engine/render/Painter.h"

namespace cb {
namespace {

using Picture = SkeletonData::Picture;

float timeInAnimation(const Skeleton::Playback& playback) {
    const float duration = playback.animation->duration;
    // An animation that does not loop stays at its end and so holds its last pose.
    return playback.loop ? timeInCycle(playback.time, duration) : std::min(playback.time, duration);
}

Rect areaOf(const Sprite& sprite) {
    const Rect area = sprite.localRect();
    return {area.x * pixelsPerUnit, area.y * pixelsPerUnit, area.width * pixelsPerUnit, area.height * pixelsPerUnit};
}

}  // namespace

void Skeleton::play(int track, const Animation& animation, bool loop) {
    if (track < 0 || track >= maxTracks) return;
    // Tracks skipped over hold no animation and are passed by. Growing the list can move it, so a
    // pointer from `playing` must not be kept across this call.
    if (track >= std::ssize(_tracks)) _tracks.resize(track + 1);
    const Playback previous = _tracks[track].current;
    // The first animation on a track has nothing to mix with and shows at once. One that starts
    // during a mix takes the current animation as its `previous` and drops the older one.
    const float mix = previous.animation ? _data->defaultMix : 0;
    _tracks[track] = {{&animation, loop}, previous, mix, mix};
}

bool Skeleton::play(int track, std::string_view animationName, bool loop) {
    const Animation* animation = _data->findAnimation(animationName);
    if (animation) play(track, *animation, loop);
    return animation != nullptr;
}

Skeleton::Playback* Skeleton::playing(int track) {
    Track* found = elementAt(_tracks, track);
    return found && found->current.animation ? &found->current : nullptr;
}

void Skeleton::advance(float seconds) {
    seconds *= timeScale;
    for (Track& track : _tracks) {
        track.current.time += seconds;
        track.previous.time += seconds;
        // The mix runs out even when a negative `timeScale` plays the animations backwards.
        track.mixLeft -= std::abs(seconds);
    }
}

template <class CurveOf>
Vec4 Skeleton::mixed(Vec4 rest, CurveOf curveOf) const {
    Vec4 value = rest;
    for (const Track& track : _tracks) {
        if (!track.current.animation) continue;
        // `below` is a copy of what the lower tracks gave, taken before `value` changes. Current
        // and previous animation both fall back to it where they have no keys, not to each other.
        const auto over = [&, below = value](const Playback& playback) {
            const Curve& curve = curveOf(*playback.animation);
            return curve.empty() ? below : curve.at(timeInAnimation(playback));
        };
        value = over(track.current);
        // A positive `mixLeft` implies a previous animation and a positive `mixDuration`, since
        // `play` sets both times alike. With 0.05 s left of 0.2, the old animation weighs 0.25: 30
        // fading into 10 gives 15.
        if (track.mixLeft > 0) value = glm::mix(value, over(track.previous), track.mixLeft / track.mixDuration);
    }
    return value;
}

Mat4 Skeleton::boneToParent(int bone) const {
    Placement pose = _data->bones[bone].rest;
    // Keys are relative to the rest pose. Position and rotation are added and default to 0, while
    // scale is multiplied and defaults to 1. A rest position of (10, 0) with a key of (5, 0) gives
    // (15, 0).
    pose.position += Vec2(mixed(Vec4(0), [=](const Animation& a) -> const Curve& { return a.bones[bone].position; }));
    pose.rotation += mixed(Vec4(0), [=](const Animation& a) -> const Curve& { return a.bones[bone].rotation; }).x;
    pose.scale *= Vec2(mixed(Vec4(1), [=](const Animation& a) -> const Curve& { return a.bones[bone].scale; }));
    return pose.matrix();
}

Mat4 Skeleton::boneToSkeleton(int bone) const {
    Mat4 matrix;
    // Climbs from the bone to its root, putting each parent's matrix on the left, and ends at a
    // parent of -1.
    for (; elementAt(_data->bones, bone); bone = _data->bones[bone].parent) matrix = boneToParent(bone) * matrix;
    return matrix;
}

const Picture* Skeleton::pictureOf(int slot) const {
    Vec4 picture(_skin ? _skin->pictures[slot] : _data->slots[slot].picture);
    for (const Track& track : _tracks) {
        const Playback& now = track.current;
        // Pictures cannot be blended, so the previous animation is ignored and the highest track
        // with picture keys decides. An empty curve passes on the picture from below; an index of
        // -1 leaves the slot without one.
        if (now.animation) picture = now.animation->slots[slot].picture.at(timeInAnimation(now), picture);
    }
    return elementAt(_data->pictures, toInt(picture.x));
}

Color Skeleton::colorOf(int slot) const {
    Vec4 tint = mixed(Vec4(1), [=](const Animation& a) -> const Curve& { return a.slots[slot].color; });
    tint.w *= mixed(Vec4(1), [=](const Animation& a) -> const Curve& { return a.slots[slot].alpha; }).x;
    return _data->slots[slot].color * Color::fromVec4(tint);
}

void Skeleton::forEachPicture(FunctionRef<void(int, const Picture&, const Mat4&)> visit) const {
    ScratchList<Mat4> pose;
    // Each parent's matrix must be in `pose` before its children ask for it. The reader ensures
    // this by accepting only parents that are listed earlier.
    for (int bone = 0; bone < std::ssize(_data->bones); ++bone)
        pose.push_back(elementOr(pose, _data->bones[bone].parent) * boneToParent(bone));
    // Slots are visited in list order, which makes it the order of drawing.
    for (int index = 0; index < std::ssize(_data->slots); ++index) {
        const SkeletonData::Slot& slot = _data->slots[index];
        if (const Picture* picture = pictureOf(index)) visit(index, *picture, elementOr(pose, slot.bone) * slot.toBone);
    }
}

Bounds Skeleton::bounds() const {
    // Starting from no bounds rather than from default ones keeps a box at the origin from being
    // included.
    std::optional<Bounds> all;
    forEachPicture([&](int, const Picture& picture, const Mat4& toSkeleton) {
        const Rect area = areaOf(*picture.sprite);
        const Bounds one = Bounds{{area.min(), 0}, {area.max(), 0}}.transformed(toSkeleton);
        all = all ? Bounds{glm::min(all->min, one.min), glm::max(all->max, one.max)} : one;
    });
    return all.value_or(Bounds());
}

void Skeleton::draw(Painter& painter, const Mat4& toWorld, const Color& tint, MaterialChoice choose) const {
    forEachPicture([&](int slot, const Picture& picture, const Mat4& toSkeleton) {
        const Brush brush{.material = choose(picture.material), .tint = tint * colorOf(slot)};
        painter.drawSprite(brush, toWorld * toSkeleton, *picture.sprite, areaOf(*picture.sprite));
    });
}

void SkeletonHolder::initialize() {
    // The old state goes first, so clearing `skeletonData` and initialising leaves none.
    _state.reset();
    if (!skeletonData) return;
    _state.emplace(skeletonData);
    _state->setSkin(initialSkin);
    // An unknown name starts nothing, and the skeleton shows its rest pose.
    _state->play(0, initialAnimation, initialLoop);
}

void SkeletonHolder::describeSkeleton(Fields& fields) {
    fields("skeleton", skeletonData);
    fields("skin", initialSkin);
    fields("animation", initialAnimation);
    fields("loop", initialLoop);
}

}  // namespace cb
