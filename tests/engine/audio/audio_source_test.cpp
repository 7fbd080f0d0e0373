/*
 * Checks how AudioSource playback follows its clip, its settings and the life of its game object.
 * The fixture combines a silent audio device with a virtual clock, so a test moves time on by
 * running engine frames and no sound hardware is needed. Most tests make a source with a sine
 * clip, play it, run some frames and look at IsPlaying() and Time(). The rest cover activation,
 * destruction, copying and templates.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/log/log_capture.h"
#include "engine/time/clock.h"

#include "tests/engine/audio/test_sounds.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

// One frame is 1/30 s on the virtual clock.
constexpr int kFramesPerSecond = 30;

class AudioSourceTest : public testing::Test {
protected:
    // Members are built before this body runs and destroyed after the destructor's, so the device
    // opens once the clock and engine exist and closes while they are still there.
    AudioSourceTest() { AudioDevice::OpenSilent(); }
    ~AudioSourceTest() override { AudioDevice::Close(); }

    // A source on a new active object, holding a clip of `seconds`.
    AudioSource& MakeSource(double seconds, bool loop = false) {
        auto& source = GameObject::Create("Source").AddComponent<AudioSource>();
        source.SetClip(Clip(seconds));
        source.SetLoop(loop);
        return source;
    }
    AudioClipPtr Clip(double seconds) {
        return AudioDevice::Installed().LoadClip("SE-01", test::SineWav(seconds));
    }
    void RunSeconds(double seconds) {
        // The cast drops any part of a frame, so durations should be multiples of 1/30 s: 0.3 s
        // runs 9 frames, but 0.05 s would run 1 and not 1.5.
        m_engine.RunFrames(static_cast<int>(seconds * kFramesPerSecond));
    }

    // Declared before the engine because members are built in this order, which puts the virtual
    // clock in place before the engine is constructed.
    VirtualClock& m_clock = VirtualClock::InstallNew();
    Engine m_engine;
};

TEST_F(AudioSourceTest, StartsSilentWithDefaultSettings) {
    auto& source = GameObject::Create("Source").AddComponent<AudioSource>();
    EXPECT_FALSE(source.PlayOnAwake());
    EXPECT_FALSE(source.Loop());
    EXPECT_FALSE(source.Mute());
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
    EXPECT_EQ(source.Clip(), nullptr);
    // Without a clip Play() must leave the source silent.
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, OneShotPlaysForItsClipsLengthAndLoopKeepsGoing) {
    auto& once = MakeSource(0.5);
    auto& looping = MakeSource(0.5, true);
    once.Play();
    looping.Play();
    RunSeconds(0.3);
    EXPECT_TRUE(once.IsPlaying());
    EXPECT_NEAR(once.Time(), 0.3, 1e-6);
    // Now 0.6 s have passed. The 0.5 s one-shot is over and its time is back at zero, while the
    // loop has wrapped round to 0.1 s.
    RunSeconds(0.3);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_DOUBLE_EQ(once.Time(), 0.0);
    EXPECT_TRUE(looping.IsPlaying());
    EXPECT_NEAR(looping.Time(), 0.1, 1e-6);
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
    auto& source = MakeSource(1.0);
    source.Play();
    RunSeconds(0.6);
    // Without a restart the 1.0 s clip would have ended after 1.2 s in total. Playing on at 0.6 s
    // proves that the second Play() went back to the start.
    source.Play();
    RunSeconds(0.6);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.6, 1e-6);
}

TEST_F(AudioSourceTest, StopsWhenDisabledOrDeactivatedAndStaysStopped) {
    for (const bool deactivateObject : {false, true}) {
        SCOPED_TRACE(deactivateObject ? "object deactivated" : "source disabled");
        // A looping clip cannot end by itself, so only the switch off and on can explain the
        // silence. Play-on-awake is off by default, so coming back does not start it again.
        auto& source = MakeSource(2.0, true);
        source.Play();
        if (deactivateObject) {
            source.gameObject().SetActive(false);
            source.gameObject().SetActive(true);
        } else {
            source.SetEnabled(false);
            source.SetEnabled(true);
        }
        EXPECT_FALSE(source.IsPlaying());
    }
}

TEST_F(AudioSourceTest, InactiveSourceWarnsAndStaysSilent) {
    LogCapture log;
    auto& source = MakeSource(1.0);
    source.gameObject().SetActive(false);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Can not play a disabled audio source on \"Source\""));
}

TEST_F(AudioSourceTest, DestroyingTheObjectReleasesWhatItPlayed) {
    for (const bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        // Looping keeps the playback from letting go of the clip at its natural end.
        auto& source = MakeSource(2.0, true);
        source.Play();
        const AudioClipPtr clip = source.Clip();
        // Held here, by the source and by the device's playback.
        ASSERT_EQ(clip.use_count(), 3);
        if (immediate) {
            Object::DestroyImmediate(source.gameObject());
        } else {
            Object::Destroy(source.gameObject());
        }
        // The frame lets a deferred Destroy take effect. The source reference must not be used
        // after this, so the test looks at its own clip pointer, which has to be the last one
        // left.
        m_engine.RunFrames(1);
        EXPECT_EQ(clip.use_count(), 1);
    }
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsEachTimeTheSourceBecomesActive) {
    auto& object = GameObject::Create("Source");
    // Inactive from the start, so that the clip and play-on-awake can be set before the source
    // first becomes active.
    object.SetActive(false);
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(Clip(0.2));
    source.SetPlayOnAwake(true);
    EXPECT_FALSE(source.IsPlaying());
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    // Longer than the 0.2 s clip, so the first playback is over and the second activation has to
    // start a new one.
    RunSeconds(0.3);
    EXPECT_FALSE(source.IsPlaying());
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, InstantiateCopiesTheSettingsButNotThePlayback) {
    auto& original = MakeSource(1.0, true);
    original.SetVolume(0.25f);
    original.SetMute(true);
    original.Play();

    // Instantiate is given the component and returns the matching component of the copy, which is
    // why it must differ from the original.
    AudioSource* copy = Object::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, &original);
    EXPECT_EQ(copy->Clip(), original.Clip());
    EXPECT_TRUE(copy->Loop());
    EXPECT_FLOAT_EQ(copy->Volume(), 0.25f);
    EXPECT_TRUE(copy->Mute());
    EXPECT_FALSE(copy->IsPlaying());
    EXPECT_TRUE(original.IsPlaying());

    copy->Play();
    // Each source has its own playback, even with a shared clip, so stopping one must leave the
    // other running.
    original.Stop();
    EXPECT_TRUE(copy->IsPlaying());
}

TEST_F(AudioSourceTest, TemplateWithPlayOnAwakePlaysOnlyInItsCopies) {
    // A template is a model for copies and does not wake up, so play-on-awake stays without effect
    // on it.
    auto tree = GameObject::CreateTemplate("Jingle");
    auto& source = tree->AddComponent<AudioSource>();
    source.SetClip(Clip(1.0));
    source.SetPlayOnAwake(true);
    EXPECT_FALSE(source.IsPlaying());

    auto* copy = Object::Instantiate(*tree).GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->PlayOnAwake());
    // The copy plays straight after Instantiate, with no frame run in between.
    EXPECT_TRUE(copy->IsPlaying());
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace engine
