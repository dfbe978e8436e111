#pragma once

#include "engine/animation/ClipMixer.h"
#include "engine/scene/Component.h"

namespace cb {

/// Plays keyframe clips on its object and those below it. Unknown clip names are ignored.
class ClipPlayer final : public Component {
public:
    std::shared_ptr<ClipSet> clips;
    std::string defaultClip;  ///< the first one, unless set
    bool playOnEnable = true;

    std::span<ClipState> states() { return mixer().states(); }
    /// Null for an unknown name.
    ClipState* state(std::string_view name) { return mixer().find(name); }
    ClipState* defaultState();

    /// Stops the other clips. The clip goes on from its state's time, unless it had finished.
    bool play(std::string_view name) { return crossFade(name, 0); }
    /// The default clip.
    bool play();
    bool crossFade(std::string_view name, float seconds);
    /// Also rewinds.
    void stop(std::string_view name);
    void stop() { mixer().stopAll(); }

    bool isPlaying() const { return _mixer.isPlaying(); }
    bool isPlaying(std::string_view name);

    /// Shows a state at its present time, whether or not it is playing.
    void sample(const ClipState& state) { mixer().sample(state); }

    void describe(Fields& fields) override;
    void onEnable() override;
    void onAnimate() override;

private:
    ClipMixer& mixer();

    ClipMixer _mixer;
};

}  // namespace cb
