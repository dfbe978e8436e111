/*
 * Plays sounds under the component's object id, by which `Mixer` finds them again to stop them,
 * count them or change their volume. Mute and volume are kept apart and joined in `audibleVolume`.
 */
#include "engine/audio/AudioPlayer.h"

#include "engine/audio/Mixer.h"
#include "engine/scene/Fields.h"

namespace cb {

void AudioPlayer::setVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    Mixer::setVolume(objectId(), audibleVolume());
}

// A muted sound plays on at volume 0, so unmuting picks it up further along, at the volume kept in
// `_volume`.
void AudioPlayer::setMute(bool mute) {
    _mute = mute;
    Mixer::setVolume(objectId(), audibleVolume());
}

void AudioPlayer::play() {
    // This ends the one-shots too, since they share the owner id, and it happens even when the
    // player is not live.
    stop();
    if (isLive()) Mixer::play({.clip = clip, .owner = objectId(), .loop = loop, .stream = stream}, audibleVolume());
}

void AudioPlayer::playOneShot(std::shared_ptr<AudioClip> sound, float volumeScale) {
    if (isLive()) Mixer::play({.clip = std::move(sound), .owner = objectId(), .scale = volumeScale}, audibleVolume());
}

void AudioPlayer::stop() {
    Mixer::stop(objectId());
}

bool AudioPlayer::isPlaying() const {
    return Mixer::playingCount(objectId()) > 0;
}

void AudioPlayer::describe(Fields& fields) {
    fields("clip", clip);
    fields("loop", loop);
    fields("stream", stream);
    fields("volume", _volume);
    fields("mute", _mute);
}

}  // namespace cb
