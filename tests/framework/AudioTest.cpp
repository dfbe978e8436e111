/*
 * Checks which sounds and music AudioManager starts, and how loudly, by listening to
 * Mixer::started instead of any output. The fixture writes two clips, boots and records the name
 * and volume of each start; playEachFrame hands the record over and clears it, so its counts stand
 * apart.
 */
#include <gmock/gmock.h>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/Mixer.h"
#include "framework/services/AudioManager.h"
#include "support/AppFixture.h"

namespace cb {
namespace {

using testing::ElementsAre;
using testing::FloatEq;
using testing::Pair;

constexpr std::string_view boom = "Assets/Sound/boom.mp3";

class Audio : public AppFixture {
protected:
    void SetUp() override {
        addFile("bundles/soundab/Assets/Sound/boom.mp3", "not decoded without a device");
        addFile("bundles/soundab/Assets/Sound/theme.mp3", "not decoded without a device");
        boot();
        Mixer::started.add({this, &Audio::record});
    }
    void TearDown() override {
        // The handler is bound to this fixture, so it has to go before the fixture does; remove
        // needs the same object and method as add.
        Mixer::started.remove({this, &Audio::record});
        AppFixture::TearDown();
    }

    void record(const AudioClip& clip, float volume) { started.emplace_back(clip.name, volume); }
    /// What started while the sound was asked for once a frame, that many frames.
    std::vector<std::pair<std::string, float>> playEachFrame(int count) {
        for (int frame = 0; frame < count; ++frame) {
            AudioManager::Am->PlaySound(boom, "soundab", false);
            frames(1);
        }
        return std::exchange(started, {});
    }

    std::vector<std::pair<std::string, float>> started;
};

TEST_F(Audio, ASoundReplaysOnlyAfterItsInterval) {
    ASSERT_TRUE(AudioManager::Am);
    EXPECT_EQ(playEachFrame(5).size(), 1u);
    EXPECT_EQ(playEachFrame(5).size(), 1u);  // five frames after the first
    AudioManager::Am->setSoundIntervalMap(boom, 0);
    EXPECT_EQ(playEachFrame(3).size(), 3u);
    // The last start was in the frame just before, so with an interval of 2 the four frames go:
    // skip, start, skip, start.
    AudioManager::Am->setSoundIntervalMap(boom, 2);
    EXPECT_EQ(playEachFrame(4).size(), 2u);
}

TEST_F(Audio, ACoveringSoundPlaysAtTheSquareOfItsVolume) {
    AudioManager::Am->PlaySoundByVolume(boom, "soundab", 0.5f, true);
    // The same clip in the same frame, without covering: the volume goes through as 0.5, where the
    // call above gave 0.5 * 0.5 = 0.25.
    AudioManager::Am->PlaySoundByVolume(boom, "soundab", 0.5f, false);
    EXPECT_THAT(started, ElementsAre(Pair("boom", FloatEq(0.25f)), Pair("boom", FloatEq(0.5f))));
    EXPECT_EQ(AudioManager::Am->SoundPlayer2->clip->name, "boom");
}

TEST_F(Audio, MusicKeepsItsClipWhenAskedForTheSameOne) {
    AudioManager& audio = *AudioManager::Am;
    audio.PlayMusic("Assets/Sound/theme.mp3", "soundab");
    const std::shared_ptr<AudioClip> first = audio.MusicPlayer->clip;
    audio.PlayMusic("Assets/Sound/theme.mp3", "soundab");
    EXPECT_EQ(audio.MusicPlayer->clip, first);
    // A failed request leaves the current clip in the player.
    audio.PlayMusic("Assets/Sound/none.mp3", "soundab");
    EXPECT_EQ(audio.MusicPlayer->clip, first);
    EXPECT_EQ(started.size(), 2u);
    EXPECT_EQ(takeErrors().size(), 1u);  // the missing clip
    EXPECT_EQ(AudioManager::getSoundPath("boom"), "Assets/Sound/boom.mp3");
}

}  // namespace
}  // namespace cb
