/*
 * Checks the silent backend, where sounds start, wrap and end by the virtual clock alone, so the
 * tests can compare times exactly and need no waiting. The fixture forces the fallback by naming
 * an unknown driver, then closes the device and puts the environment back. Its log capture exists
 * before the device opens and therefore also holds the warning from the failed opening. The last
 * test stands outside the fixture because it asks for silence directly.
 */
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_voice.h"
#include "engine/log/log_capture.h"
#include "engine/time/clock.h"

#include "tests/engine/audio/test_sounds.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// Opens the device with an audio driver that does not exist, as on a machine without a sound
// card, so the silent backend takes over.
class SilentAudio : public testing::Test {
protected:
    void SetUp() override {
        if (const char* driver = std::getenv("SDL_AUDIODRIVER")) {
            // The text is copied because the setenv() below may invalidate the pointer that
            // getenv() returned.
            m_driver = driver;
        }
        setenv("SDL_AUDIODRIVER", "lumora-no-such-driver", 1);
        m_clock = &VirtualClock::InstallNew();
        m_device = &AudioDevice::Open();
    }
    void TearDown() override {
        AudioDevice::Close();
        if (m_driver) {
            setenv("SDL_AUDIODRIVER", m_driver->c_str(), 1);
        } else {
            // A variable that was not set is removed again rather than left empty, which is why
            // the saved value is optional.
            unsetenv("SDL_AUDIODRIVER");
        }
    }

    AudioClipPtr Load(double seconds) {
        return m_device->LoadClip("SE-01", test::SineWav(seconds));
    }

    AudioVoice Voice(double seconds, bool loop) {
        AudioVoice voice;
        voice.SetClip(Load(seconds));
        voice.SetLoop(loop);
        return voice;
    }

    // As a member it is built before SetUp() runs, so it catches what Open() logs.
    LogCapture m_log;
    std::optional<std::string> m_driver;
    VirtualClock* m_clock = nullptr;
    AudioDevice* m_device = nullptr;
};

TEST_F(SilentAudio, FailedDeviceLogsOneLineAndFallsBackToSilence) {
    EXPECT_TRUE(m_device->IsSilent());
    EXPECT_TRUE(&AudioDevice::Installed() == m_device);
    ASSERT_EQ(m_log.Lines().size(), 1u);
    EXPECT_EQ(m_log.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(m_log.Lines()[0].text.find("Audio device unavailable"), std::string::npos);
}

TEST_F(SilentAudio, ClipKnowsItsNameAndRealLength) {
    const auto clip = m_device->LoadClip(
        "BGM-01", test::MakeWav({.rate = 22050, .channels = 2, .frames = 33075}));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "BGM-01");
    // 33075 frames at 22050 Hz are 1.5 s. A frame covers both channels, so counting single samples
    // would give twice that.
    EXPECT_EQ(clip->Length(), 1.5);
    const auto ogg =
        m_device->LoadClip("SE-02", test::OggStream(test::VorbisIdHeader(44100), {11025, 22050}));
    ASSERT_NE(ogg, nullptr);
    // The last granule position is 22050, which at 44100 Hz is 0.5 s. The packets are filler, so
    // the length has to come from the framing without decoding.
    EXPECT_EQ(ogg->Length(), 0.5);
}

TEST_F(SilentAudio, BadBytesAnswerNullAndLogAnError) {
    for (const auto& [what, bytes] : test::BadClips()) {
        // Besides the previous case's error, this drops the warning logged when the device opened.
        m_log.Clear();
        EXPECT_EQ(m_device->LoadClip(what, bytes), nullptr) << what;
        ASSERT_EQ(m_log.Lines().size(), 1u) << what;
        EXPECT_EQ(m_log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(m_log.Lines()[0].text.find(what), std::string::npos) << m_log.Lines()[0].text;
    }
}

TEST_F(SilentAudio, OneShotPlaysExactlyItsLengthOnTheClock) {
    AudioVoice voice = Voice(0.5, false);
    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());
    // 0.375, 0.125 and 0.5 have exact binary forms, so the steps add up to the clip's length
    // without rounding and the exact comparisons hold. Reaching the length already counts as
    // finished, and a finished voice reports time 0.
    m_clock->Advance(0.375);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_EQ(voice.Time(), 0.375);
    m_clock->Advance(0.125);
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(voice.Time(), 0);
}

TEST_F(SilentAudio, PlayAgainRestartsFromTheBeginning) {
    AudioVoice voice = Voice(0.5, false);
    voice.Play();
    m_clock->Advance(0.375);
    voice.Play();
    EXPECT_EQ(voice.Time(), 0);
    // The clock is now 0.75 s past the first Play() but only 0.375 s past the second. Without a
    // restart the 0.5 s clip would be over.
    m_clock->Advance(0.375);
    EXPECT_TRUE(voice.IsPlaying());
    m_clock->Advance(0.125);
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(SilentAudio, LoopPlaysUntilStoppedAndWrapsItsTime) {
    AudioVoice voice = Voice(0.5, true);
    voice.Play();
    // 10.125 s is twenty passes of 0.5 s and 0.125 s of the next.
    m_clock->Advance(10.125);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_EQ(voice.Time(), 0.125);
    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(SilentAudio, PauseHoldsPlayingSoundsStill) {
    AudioVoice early = Voice(0.5, false);
    early.Play();
    m_clock->Advance(0.25);
    m_device->Pause(true);
    // This voice starts inside the pause, so its whole 0.5 s is still to come when the pause ends,
    // while the early one has 0.25 s left.
    AudioVoice late = Voice(0.5, false);
    late.Play();
    m_clock->Advance(100);
    EXPECT_TRUE(early.IsPlaying());
    EXPECT_TRUE(late.IsPlaying());
    EXPECT_EQ(early.Time(), 0.25);
    m_device->Pause(false);
    m_clock->Advance(0.25);
    EXPECT_FALSE(early.IsPlaying());
    EXPECT_TRUE(late.IsPlaying());
    m_clock->Advance(0.25);
    EXPECT_FALSE(late.IsPlaying());
}

TEST_F(SilentAudio, VoicesStopOnlyTheirOwnSound) {
    AudioVoice first = Voice(0.5, true);
    AudioVoice second = Voice(0.5, true);
    first.Play();
    second.Play();
    first.Stop();
    // The repeated Stop() has no sound of its own left to stop and must not hit the second
    // voice's.
    first.Stop();
    EXPECT_TRUE(second.IsPlaying());
    {
        // Moving hands the running sound over: it goes on under the new voice, and the old one no
        // longer answers for it.
        AudioVoice gone = std::move(second);
        EXPECT_FALSE(second.IsPlaying());  // NOLINT(bugprone-use-after-move): moved-from is idle
        EXPECT_TRUE(gone.IsPlaying());
    }
    AudioVoice third = Voice(0.5, true);
    third.Play();
    // Giving a playing voice another clip stops the sound it had.
    third.SetClip(Load(0.25));
    EXPECT_FALSE(third.IsPlaying());
}

TEST_F(SilentAudio, EmptyClipLoadsButNeverPlays) {
    const auto clip = m_device->LoadClip("SE-00", test::MakeWav({.frames = 0}));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Length(), 0);
    // Looping is tried too, because a time cannot be wrapped by a length of zero.
    for (const bool loop : {false, true}) {
        AudioVoice voice;
        voice.SetClip(clip);
        voice.SetLoop(loop);
        voice.Play();
        EXPECT_FALSE(voice.IsPlaying()) << loop;
    }
}

TEST_F(SilentAudio, VolumeIsClampedAndMuteKeepsIt) {
    AudioVoice voice = Voice(0.5, false);
    voice.SetVolume(1.5f);
    EXPECT_EQ(voice.Volume(), 1.0f);
    voice.SetVolume(-1.0f);
    EXPECT_EQ(voice.Volume(), 0.0f);
    voice.SetVolume(0.25f);
    // Mute is kept apart from the volume, so the 0.25 is still there to return to.
    voice.SetMute(true);
    EXPECT_TRUE(voice.Mute());
    EXPECT_EQ(voice.Volume(), 0.25f);
}

TEST(SilentAudioHeadless, OpenSilentLogsNothingAndLeavesSdlAudioAlone) {
    LogCapture log;
    EXPECT_TRUE(AudioDevice::OpenSilent().IsSilent());
    EXPECT_TRUE(log.Lines().empty());
    // SDL_WasInit() reports on the whole process, so this also needs earlier tests to have shut
    // SDL's audio down.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
}  // namespace engine
