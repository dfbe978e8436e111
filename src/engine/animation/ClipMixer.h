#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/animation/ClipSet.h"

namespace cb {

/// How one player plays one clip.
struct ClipState {
    const ClipSet::Clip* clip;
    WrapMode wrapMode;
    float time = 0;  ///< seconds; it grows past the length while the clip loops
    float speed = 1;
    bool playing = false;
    float weight = 0;
    float fadeRate = 0;  ///< weight gained a second

    const std::string& name() const { return clip->name; }
    float length() const { return clip->length; }
};

/// Advances the clips of a set, and writes their blend into the objects that they animate.
class ClipMixer {
public:
    /// Makes a state for each clip and finds the animated objects, unless it is bound to this set already.
    void bind(const std::shared_ptr<ClipSet>& clips, SceneObject& root);

    std::span<ClipState> states() { return _states; }
    ClipState* find(std::string_view name);
    bool isPlaying() const;

    /// The other states fade out in that time, or stop at once when it is 0. One that had finished starts again.
    void play(ClipState& state, float fadeSeconds);
    /// Also rewinds it.
    static void stop(ClipState& state);
    void stopAll();

    void advance(float seconds);
    /// Shows the playing states as they stand.
    void sample();
    /// Shows this state alone, playing or not.
    void sample(const ClipState& state);

private:
    struct Binding {
        Binding(SceneObject* object, ClipSet::Property property);
        Vec4 read() const;
        void write(Vec4 value, const ClipSet& clips) const;

        ClipSet::Property property;
        Handle<SceneObject> object;
        Handle<Object> owner;  ///< of the members below; null when there is nothing to animate
        Color* color = nullptr;
        float* alpha = nullptr;
        std::shared_ptr<Sprite>* sprite = nullptr;

        Vec4 rest;  ///< the value before any clip touched it
        std::shared_ptr<Sprite> restSprite;
        bool isDriven = false;
    };

    void show(std::span<const ClipState> states);

    std::shared_ptr<ClipSet> _clips;
    std::vector<ClipState> _states;
    std::vector<Binding> _bindings;  ///< by channel
};

}  // namespace cb
