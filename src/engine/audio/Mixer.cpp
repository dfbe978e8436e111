/*
 * Plays clips through SDL_mixer and remembers in `voices` who owns what. Short sounds are decoded
 * whole and take a free channel; a stream goes to the one music slot, kept as an extra voice after
 * the channels. `voices` is filled only while the device is open and emptied by `close`, so the
 * calls that go by owner find nothing to touch at other times.
 */
#include "engine/audio/Mixer.h"

#include <utility>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include "engine/assets/AudioClip.h"
#include "engine/core/Console.h"
#include "engine/core/Numbers.h"

namespace cb {

namespace {

constexpr int sampleRate = 44100;
// At 44100 samples a second, 1024 samples last about 23 ms.
constexpr int bufferSamples = 1024;
/// The stream's place among the voices, after the mixer's channels.
constexpr int streamVoice = Mixer::voiceCount;

bool isOpen = false;
/// What each voice played last. Holding the clip keeps its samples alive.
std::array<Playback, Mixer::voiceCount + 1> voices;
Mix_Music* music = nullptr;

// The reader points into the clip's own bytes, so the clip must outlive whatever still reads from
// it. This matters for music, which is read as it plays.
SDL_RWops* readerOf(const AudioClip& clip) {
    return SDL_RWFromConstMem(clip.bytes.data(), static_cast<int>(clip.bytes.size()));
}

void reportUndecodable(const AudioClip& clip) {
    Console::error(fmt::format("The sound \"{}\" cannot be played: {}", clip.name, Mix_GetError()));
}

/// Null for a damaged clip, which is reported once.
Mix_Chunk* samplesOf(AudioClip& clip) {
    // Asks for the count and not the pointer: a failed decoding leaves a null pointer with a count
    // of 1, so it is neither tried nor reported again.
    if (clip.decoded.use_count() == 0) {
        clip.decoded = std::shared_ptr<Mix_Chunk>(Mix_LoadWAV_RW(readerOf(clip), SDL_TRUE), &Mix_FreeChunk);
        if (!clip.decoded) reportUndecodable(clip);
    }
    return static_cast<Mix_Chunk*>(clip.decoded.get());
}

bool isSounding(int voice) {
    return voice == streamVoice ? Mix_PlayingMusic() : Mix_Playing(voice);
}

void applyVolume(int voice, float ownerVolume) {
    // An owner at 0.5 with a scale of 0.5 gives 32 of 128. A scale of 3 would give 192 and is held
    // at 128.
    const int level = std::clamp(roundToInt(ownerVolume * voices[voice].scale * MIX_MAX_VOLUME), 0, MIX_MAX_VOLUME);
    voice == streamVoice ? Mix_VolumeMusic(level) : Mix_Volume(voice, level);
}

// Playback must end before the voice is cleared, since clearing may release the last hold on the
// clip being read.
void silence(int voice) {
    if (voice == streamVoice) {
        Mix_FreeMusic(std::exchange(music, nullptr));
    } else {
        Mix_HaltChannel(voice);
    }
    voices[voice] = {};
}

void assign(int voice, const Playback& playback, float ownerVolume) {
    silence(voice);
    // Set before `applyVolume`, which reads the scale from here.
    voices[voice] = playback;
    applyVolume(voice, ownerVolume);
}

template <class Visitor>
void forEachVoiceOf(ObjectId owner, Visitor visit) {
    for (int voice = 0; voice < std::ssize(voices); ++voice) {
        // An empty voice has a default owner, so the clip is checked as well. A voice that has
        // played out keeps its entry until it is reused or silenced.
        if (voices[voice].clip && voices[voice].owner == owner) visit(voice);
    }
}

}  // namespace

bool Mixer::open() {
    if (isOpen) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // No change of format is allowed, so that decoded clips stay good if the device is opened again.
    isOpen = Mix_OpenAudioDevice(sampleRate, AUDIO_S16SYS, 2, bufferSamples, nullptr, 0) == 0;
    if (isOpen) {
        Mix_AllocateChannels(voiceCount);
    } else {
        // Undoes the successful init above, as SDL counts them.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return isOpen;
}

void Mixer::close() {
    if (!std::exchange(isOpen, false)) return;
    // Music and channels must be let go before the device closes. Decoded samples stay with their
    // clips.
    for (int voice = 0; voice < std::ssize(voices); ++voice) silence(voice);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::play(const Playback& playback, float ownerVolume) {
    if (!playback.clip) return;
    // Comes before the device check, so listeners hear of clips on a silent machine too.
    started(*playback.clip, ownerVolume * playback.scale);
    if (!isOpen) return;

    // SDL_mixer takes -1 as endless; 0 plays a channel's sound once.
    const int repeats = playback.loop ? -1 : 0;
    if (playback.stream) {
        // Ends the earlier stream, whoever owns it, before `music` is overwritten.
        assign(streamVoice, playback, ownerVolume);
        music = Mix_LoadMUS_RW(readerOf(*playback.clip), SDL_TRUE);
        if (!music || Mix_PlayMusic(music, repeats) != 0) reportUndecodable(*playback.clip);
        return;
    }
    Mix_Chunk* samples = samplesOf(*playback.clip);
    // -1 asks for a free channel from any group, and a negative answer means that all are busy.
    const int voice = Mix_GroupAvailable(-1);
    if (!samples || voice < 0) return;
    assign(voice, playback, ownerVolume);
    Mix_PlayChannel(voice, samples, repeats);
}

void Mixer::setVolume(ObjectId owner, float ownerVolume) {
    forEachVoiceOf(owner, [&](int voice) { applyVolume(voice, ownerVolume); });
}

void Mixer::stop(ObjectId owner) {
    forEachVoiceOf(owner, &silence);
}

int Mixer::playingCount(ObjectId owner) {
    int count = 0;
    // Voices that have played out still match their owner, so each is asked whether it sounds.
    forEachVoiceOf(owner, [&](int voice) { count += isSounding(voice); });
    return count;
}

}  // namespace cb
