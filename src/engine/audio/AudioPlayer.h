#pragma once

#include <memory>

#include "engine/assets/AudioClip.h"
#include "engine/scene/Component.h"

namespace cb {

/// Plays its own clip, and any number of one-shot clips over it. It is silent while it is not live.
class AudioPlayer : public Component {
public:
    /// Read by the next `play`.
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    /// For music: see `Playback::stream`.
    bool stream = false;

    /// From 0 to 1. It also changes what is already playing.
    float volume() const { return _volume; }
    void setVolume(float volume);
    bool mute() const { return _mute; }
    void setMute(bool mute);

    /// Ends whatever it was playing and starts `clip` from its beginning.
    void play();
    void playOneShot(std::shared_ptr<AudioClip> sound, float volumeScale = 1);
    void stop();
    /// Never without a sound device.
    bool isPlaying() const;

    void describe(Fields& fields) override;
    void onDisable() override { stop(); }

private:
    float audibleVolume() const { return _mute ? 0 : _volume; }

    float _volume = 1;
    bool _mute = false;
};

}  // namespace cb
