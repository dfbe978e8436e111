#pragma once

#include <memory>

#include "engine/core/Delegate.h"

namespace cb {

class AudioClip;

/// One clip to play.
struct Playback {
    std::shared_ptr<AudioClip> clip;
    /// Whose it is, for stopping it and changing its volume.
    ObjectId owner;
    /// Scales the owner's volume.
    float scale = 1;
    bool loop = false;
    /// Decoded as it plays, which suits music. There is one stream: starting another ends it.
    bool stream = false;
};

/// The sound device. While none is open everything is silent, and nothing else changes. Volumes run from 0 to 1.
class Mixer {
public:
    /// When all are busy, a further sound is dropped.
    static constexpr int voiceCount = 32;

    /// Told of every clip that is started, with its volume, whether or not there is a device.
    static inline Event<const AudioClip&, float> started;

    /// False when the machine has no device to play on.
    static bool open();
    static void close();

    static void play(const Playback& playback, float ownerVolume);
    static void setVolume(ObjectId owner, float ownerVolume);
    static void stop(ObjectId owner);
    /// How many of the owner's clips can be heard.
    static int playingCount(ObjectId owner);
};

}  // namespace cb
