#pragma once

#include <string>

namespace cb::wxexp {

/// The sound interface of a build for a mini-game platform, which plays nothing.
class WXAudioManager {
public:
    static WXAudioManager& instance();

    void PlayMusic(const std::string& /*name*/, const std::string& /*boundle*/) {}
    void resumeMusic() {}
    void StopMusic() {}
    void PlaySoundByVolume(const std::string& /*name*/, const std::string& /*boundle*/, float /*volume*/,
                           bool /*isCover*/) {}
    void StopSound(const std::string& /*soundName*/) {}
    void StopAllSound() {}
};

}  // namespace cb::wxexp
