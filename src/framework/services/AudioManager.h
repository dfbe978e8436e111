#pragma once

#include <string>
#include <string_view>

#include "engine/core/OrderedMap.h"
#include "engine/scene/Component.h"

namespace cb {

class AudioPlayer;

/// Music and sounds, by asset name and bundle. A component of the start scene.
class AudioManager : public Component {
public:
    /// In engine frames.
    static constexpr int defaultSoundInterval = 5;

    /// Null until the start scene has been loaded.
    static inline Handle<AudioManager> Am;
    /// The master volume.
    static inline float VOLUME = 1;

    Handle<AudioPlayer> MusicPlayer;
    /// Mixes one-shot sounds.
    Handle<AudioPlayer> SoundPlayer;
    /// Plays the covering sound, which replaces the one before it.
    Handle<AudioPlayer> SoundPlayer2;

    static std::string getSoundPath(std::string_view sound);
    static void onGameDestory();

    void PlayMusic(std::string_view name, std::string_view boundle);
    void resumeMusic();
    void StopMusic();

    /// Dropped when the same sound started less than its interval ago.
    void PlaySound(std::string_view name, std::string_view boundle, bool isCover = false);
    /// A covering sound plays at the square of `volume`.
    void PlaySoundByVolume(std::string_view name, std::string_view boundle, float volume, bool isCover = false);
    /// Stops the covering sound, whatever it is.
    void StopSound(std::string_view soundName);
    /// Stops the one-shot sounds.
    void StopSound();

    int getSoundInterval(std::string_view soundName) const;
    void setSoundIntervalMap(std::string_view soundName, int interval);

    void describe(Fields& fields) override;
    void onCreate() override;

private:
    /// The tick at which each sound last played.
    OrderedMap<std::string, int> soundTimeCache;
    OrderedMap<std::string, int> _soundIntervalMap;
};

}  // namespace cb
