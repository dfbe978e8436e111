#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/animation/SkeletonData.h"
#include "engine/core/FunctionRef.h"

namespace cb {

class Painter;

/// The animation state of one skeleton. Advancing it only counts time: a pose is worked out when somebody asks for a
/// bone or draws it. Its space is measured in pixels.
class Skeleton {
public:
    using Animation = SkeletonData::Animation;
    /// Gives the material to draw with in place of one of the skeleton's own.
    using MaterialChoice = FunctionRef<const Material*(const std::shared_ptr<Material>&)>;

    static constexpr int maxTracks = 16;

    /// One animation, being played.
    struct Playback {
        const Animation* animation = nullptr;
        bool loop = false;
        float time = 0;  ///< seconds; it grows past the duration

        bool isComplete() const { return animation && !loop && time >= animation->duration; }
    };

    /// `data` must not be null.
    explicit Skeleton(std::shared_ptr<SkeletonData> data) : _data(std::move(data)) {}

    float timeScale = 1;

    SkeletonData& data() const { return *_data; }
    /// An unknown name gives the slots their own pictures.
    void setSkin(std::string_view name) { _skin = _data->findSkin(name); }

    /// Starts one of `data().animations`. A higher track overrides the lower ones in whatever its animation keys.
    void play(int track, const Animation& animation, bool loop);
    /// False, and nothing changes, for an unknown name.
    bool play(int track, std::string_view animationName, bool loop);
    /// Null for a track that plays nothing.
    Playback* playing(int track);
    void advance(float seconds);

    /// From the bone's space to the skeleton's; the identity outside the list of bones.
    Mat4 boneToSkeleton(int bone) const;
    /// Around the pictures as they are posed.
    Bounds bounds() const;
    void draw(Painter& painter, const Mat4& toWorld, const Color& tint, MaterialChoice choose) const;

private:
    struct Track {
        Playback current;
        Playback previous;  ///< being mixed out
        float mixLeft = 0;
        float mixDuration = 0;
    };

    template <class CurveOf>
    Vec4 mixed(Vec4 rest, CurveOf curveOf) const;
    Mat4 boneToParent(int bone) const;
    const SkeletonData::Picture* pictureOf(int slot) const;
    Color colorOf(int slot) const;
    void forEachPicture(FunctionRef<void(int slot, const SkeletonData::Picture&, const Mat4& toSkeleton)> visit) const;

    std::shared_ptr<SkeletonData> _data;
    const SkeletonData::Skin* _skin = nullptr;
    std::vector<Track> _tracks;
};

/// What the components that show a skeleton have in common.
class SkeletonHolder {
public:
    /// These take effect with `initialize`.
    std::shared_ptr<SkeletonData> skeletonData;
    std::string initialSkin;
    std::string initialAnimation;
    bool initialLoop = true;

    /// Null without data, and until the component is created or initialised.
    Skeleton* state() { return _state ? &*_state : nullptr; }
    const Skeleton* state() const { return _state ? &*_state : nullptr; }
    /// Makes the state anew.
    void initialize();

protected:
    void describeSkeleton(Fields& fields);

private:
    std::optional<Skeleton> _state;
};

}  // namespace cb
