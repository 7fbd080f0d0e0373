/*
 * Plays real sounds through the non-silent audio device and checks loading, ending, channel reuse,
 * channel growth and pausing. The fixture installs a virtual clock, opens the device before a test
 * and closes it afterwards. Two kinds of time are at work. A one-shot ends when the audio thread
 * has consumed it in real time, so tests poll or sleep for that. A voice's reported time follows
 * the virtual clock, which the tests advance by hand.
 */
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_voice.h"
#include "engine/log/log_capture.h"
#include "engine/time/clock.h"

#include "tests/engine/audio/test_sounds.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace engine {
namespace {

// The real mixer on SDL's dummy driver, which consumes sound in real time without a card.
class MixerAudio : public testing::Test {
protected:
    void SetUp() override {
        // SDL reads the variable when its audio starts, so it must be set before Open().
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        m_clock = &VirtualClock::InstallNew();
        m_device = &AudioDevice::Open();
        // Open() can fall back to a silent device, which would leave the mixer untested. A fatal
        // failure here also keeps the test body from running.
        ASSERT_FALSE(m_device->IsSilent());
    }
    void TearDown() override { AudioDevice::Close(); }

    AudioVoice Voice(const AudioClipPtr& clip, bool loop) {
        AudioVoice voice;
        voice.SetClip(clip);
        voice.SetLoop(loop);
        return voice;
    }

    // Waits for the audio thread; the bound only keeps a broken build from hanging.
    static bool WaitFor(const std::function<bool()>& done) {
        // The polls are at least 1 ms apart, so this gives up after ten seconds or a little more.
        for (int i = 0; i < 10000; ++i) {
            if (done()) {
                return true;
            }
            SDL_Delay(1);
        }
        return false;
    }

    VirtualClock* m_clock = nullptr;
    AudioDevice* m_device = nullptr;
};

TEST_F(MixerAudio, ClipLengthIsTheSourcesEvenWhenResampled) {
    const auto clip = m_device->LoadClip(
        "BGM-02", test::MakeWav({.rate = 22050, .channels = 1, .frames = 11025}));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "BGM-02");
    // 11025 frames at 22050 Hz last 0.5 s. Converted data has another frame count, so the length
    // must come from the source's own rate.
    EXPECT_EQ(clip->Length(), 0.5);
}

TEST_F(MixerAudio, BadBytesAnswerNullAndLogAnError) {
    LogCapture log;
    for (const auto& [what, bytes] : test::BadClips()) {
        log.Clear();
        EXPECT_EQ(m_device->LoadClip(what, bytes), nullptr) << what;
        ASSERT_EQ(log.Lines().size(), 1u) << what;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(what), std::string::npos) << log.Lines()[0].text;
    }
}

TEST_F(MixerAudio, PlayAndStop) {
    AudioVoice voice = Voice(m_device->LoadClip("SE-01", test::SineWav(5)), false);
    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());
    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(MixerAudio, OneShotEndsWhileLoopGoesOn) {
    const auto clip = m_device->LoadClip("SE-03", test::SineWav(0.02));
    AudioVoice once = Voice(clip, false);
    AudioVoice looping = Voice(clip, true);
    once.Play();
    looping.Play();
    ASSERT_TRUE(WaitFor([&] { return !once.IsPlaying(); }));
    EXPECT_TRUE(looping.IsPlaying());
    // The clock has stood still since Play(), whatever real time has passed. One pass of the clip
    // is 0.02 s, so 0.025 s wraps to 0.005 s.
    m_clock->Advance(0.025);
    EXPECT_NEAR(looping.Time(), 0.005, 1e-9);
}

TEST_F(MixerAudio, FinishedVoiceDoesNotStopTheSoundGivenItsChannel) {
    AudioVoice first = Voice(m_device->LoadClip("SE-04", test::SineWav(0.02)), false);
    first.Play();
    ASSERT_TRUE(WaitFor([&] { return !first.IsPlaying(); }));
    // The freed channel is the lowest, so the next sound gets it.
    AudioVoice second = Voice(m_device->LoadClip("SE-05", test::SineWav(5)), true);
    second.Play();
    EXPECT_FALSE(first.IsPlaying());
    // The first voice's sound is over, so neither call may reach the channel that now carries the
    // second.
    first.Stop();
    first.SetVolume(0);
    EXPECT_TRUE(second.IsPlaying());
}

TEST_F(MixerAudio, StoppedVoiceDoesNotStopTheSoundGivenItsChannel) {
    const auto clip = m_device->LoadClip("SE-06", test::SineWav(5));
    AudioVoice first = Voice(clip, true);
    AudioVoice second = Voice(clip, true);
    first.Play();
    first.Stop();
    second.Play();
    first.Stop();
    EXPECT_TRUE(second.IsPlaying());
    // Now the other way round: the first starts again while the second still plays, and stopping
    // the second must leave it alone.
    first.Play();
    second.Stop();
    EXPECT_TRUE(first.IsPlaying());
}

TEST_F(MixerAudio, ChannelsGrowWhenAllAreBusy) {
    const auto clip = m_device->LoadClip("SE-09", test::SineWav(5));
    std::vector<AudioVoice> voices(40);
    for (auto& voice : voices) {
        voice.SetClip(clip);
        // Looping keeps the earlier voices busy however long it takes to start the rest, so no
        // channel frees itself meanwhile.
        voice.SetLoop(true);
        voice.Play();
    }
    for (std::size_t i = 0; i < voices.size(); ++i) {
        EXPECT_TRUE(voices[i].IsPlaying()) << i;
    }
}

TEST_F(MixerAudio, PausedSoundKeepsPlayingAndItsTimeHolds) {
    AudioVoice voice = Voice(m_device->LoadClip("BGM-01", test::SineWav(0.05)), false);
    voice.Play();
    m_device->Pause(true);
    m_clock->Advance(0.03);
    // Started during the pause, this one must be held back just like the sound that was already
    // playing.
    AudioVoice late = Voice(voice.Clip(), false);
    late.Play();
    // Longer than both clips: paused, neither may end.
    SDL_Delay(200);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_TRUE(late.IsPlaying());
    // The clock moved 0.03 s after the pause began, and none of it may count as playing time.
    EXPECT_EQ(voice.Time(), 0);
    m_device->Pause(false);
    EXPECT_TRUE(WaitFor([&] { return !voice.IsPlaying() && !late.IsPlaying(); }));
}

}  // namespace
}  // namespace engine
