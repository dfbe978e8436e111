/*
 * Plays music and sounds on three audio players, with clips that come through the resource
 * manager. Music keeps its clip between calls. Sounds go through `PlaySound`, which drops repeats
 * that come too soon, and then `PlaySoundByVolume`, which picks the mixing or the covering player.
 * When the player or the clip is missing, nothing new is played.
 */
#include "framework/services/AudioManager.h"

#include <fmt/format.h>

#include "engine/audio/AudioPlayer.h"
#include "engine/scene/Fields.h"
#include "framework/resources/ResourceManager.h"
#include "framework/services/TimerManager.h"

namespace cb {

namespace {

std::shared_ptr<AudioClip> loadClip(std::string_view name, std::string_view bundle) {
    ResourceManager& resources = ResourceManager::Instance();
    return resources.LoadAsset<AudioClip>(name, name, resources.getFinalAbName(bundle));
}

}  // namespace

void AudioManager::describe(Fields& fields) {
    fields("MusicPlayer", MusicPlayer);
    fields("SoundPlayer", SoundPlayer);
    fields("SoundPlayer2", SoundPlayer2);
}

void AudioManager::onCreate() {
    Am = this;
    // `SoundPlayer2` is left out, since each covering sound sets that player's volume itself.
    if (MusicPlayer) MusicPlayer->setVolume(VOLUME);
    if (SoundPlayer) SoundPlayer->setVolume(VOLUME);
}

std::string AudioManager::getSoundPath(std::string_view sound) {
    return fmt::format("Assets/Sound/{}.mp3", sound);
}

void AudioManager::onGameDestory() {
    if (Am) Am->soundTimeCache.clear();
}

void AudioManager::PlayMusic(std::string_view name, std::string_view boundle) {
    if (!MusicPlayer) return;
    // A clip is loaded only when the name differs from the current one; the bundle plays no part
    // in that test.
    if (!MusicPlayer->clip || MusicPlayer->clip->name != name) {
        const std::shared_ptr<AudioClip> clip = loadClip(name, boundle);
        if (!clip) return;
        // The next call compares this name, so it must be the requested one, or the same music
        // would be loaded again.
        clip->name = name;
        MusicPlayer->clip = clip;
    }
    MusicPlayer->play();
}

void AudioManager::resumeMusic() {
    if (MusicPlayer && MusicPlayer->clip) MusicPlayer->play();
}

void AudioManager::StopMusic() {
    if (MusicPlayer) MusicPlayer->stop();
}

void AudioManager::PlaySound(std::string_view name, std::string_view boundle, bool isCover) {
    const int now = TimerManager::instance().updateCount;
    const int* lastPlayed = soundTimeCache.find(name);
    // With the default interval of 5, a sound last played at tick 100 is dropped at 104 and plays
    // again at 105.
    if (lastPlayed && now - *lastPlayed < getSoundInterval(name)) return;
    // Noted before loading, so a missing clip is also asked for just once per interval.
    soundTimeCache[name] = now;
    PlaySoundByVolume(name, boundle, 1, isCover);
}

void AudioManager::PlaySoundByVolume(std::string_view name, std::string_view boundle, float volume, bool isCover) {
    const std::shared_ptr<AudioClip> clip = loadClip(name, boundle);
    AudioPlayer* player = (isCover ? SoundPlayer2 : SoundPlayer).get();
    if (!clip || !player) return;
    if (!isCover) return player->playOneShot(clip, VOLUME * volume);
    player->clip = clip;
    player->setVolume(volume * volume);
    player->play();
}

void AudioManager::StopSound(std::string_view /*soundName*/) {
    if (SoundPlayer2) SoundPlayer2->stop();
}

void AudioManager::StopSound() {
    if (SoundPlayer) SoundPlayer->stop();
}

int AudioManager::getSoundInterval(std::string_view soundName) const {
    return _soundIntervalMap.valueOr(soundName, defaultSoundInterval);
}

void AudioManager::setSoundIntervalMap(std::string_view soundName, int interval) {
    _soundIntervalMap[soundName] = interval;
}

}  // namespace cb
