#pragma once

#include "engine/animation/ClipMixer.h"
#include "engine/scene/Component.h"

namespace cb {

/// A state machine over keyframe clips: each clip is a state, and a transition leads on from one that has played
/// through. Disabling the animator freezes it.
class Animator final : public Component {
public:
    struct Transition {
        std::string from, to;
        float fade = 0;  ///< seconds

        void describe(Fields& fields);
    };

    std::shared_ptr<ClipSet> clips;
    std::string defaultState;  ///< the first clip, unless set
    std::vector<Transition> transitions;
    float speed = 1;

    /// Enters the state at its start, unless it is running already. An unknown name is ignored.
    void play(std::string_view state);
    /// "" before the first.
    std::string_view currentState() const;

    void describe(Fields& fields) override;
    void onEnable() override;
    void onAnimate() override;

private:
    void enter(std::string_view state, float fade);

    ClipMixer _mixer;
    int _current = -1;
};

}  // namespace cb
