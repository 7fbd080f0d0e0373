/*
 * Plays effects and music through the sound manager on a silent device, using generated sounds
 * stored in a temporary data folder. A request for a sound not yet loaded goes to the loader,
 * which a component on the root pumps each frame; the source is chosen and the callback run once
 * the clip is there. Loaded clips stay in the manager's pool and play at once the next time. The
 * tests read the outcome from the sources under the "Sound" object and from the indices handed to
 * the callbacks. The music switch in the player data governs both playing and stopping.
 */
#include "services/sound_manager.h"

#include "core/load_helper.h"
#include "core/loading_manager.h"
#include "core/url_constants.h"
#include "engine/assets/asset_container.h"
#include "engine/assets/container_writer.h"
#include "engine/assets/data_paths.h"
#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/log/log_capture.h"
#include "engine/store/player_prefs.h"
#include "engine/time/clock.h"
#include "player/player_data.h"
#include "services/sound_name.h"
#include "tests/engine/audio/test_sounds.h"
#include "tests/support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

constexpr int kFramesPerSecond = 30;
constexpr double kEffectSeconds = 1.0;
constexpr double kMusicSeconds = 3.0;
// Ten frames are a third of a second, while the shortest sound written below lasts 0.8 seconds.
constexpr int kLoadFrames = 10;

// The root's loader pump, once per frame.
class LoaderPump : public engine::Behaviour {
public:
    void Update() override { LoadHelper::Update(); }
};

// A data folder of sound containers, the silent device on a virtual clock, the sound switched
// on through a first start of the player data, and the sound manager under a root object.
class SoundManagerTest : public testing::Test {
protected:
    SoundManagerTest() {
        engine::AudioDevice::OpenSilent();
        engine::DataPaths::SetData(m_data.Path());
        engine::AssetContainer::SetSynchronous(true);
        LoadingManager::APACHE_CONNECT_NUM = 8;
        // The preferences are kept in memory before the player data is read, so each test sees a
        // first start and leaves nothing stored on the machine.
        engine::PlayerPrefs::UseInMemory();
        CPlayerData::Instance().Init();
        CPlayerData::Instance().LoadData();
        for (const char* name : {"SE-05", "SE-07", "SE_06_B"}) {
            WriteSound(name, kEffectSeconds);
        }
        WriteSound("SE-09", 0.8);
        WriteSound("BGM-01", kMusicSeconds);
        WriteSound("BGM-02", kMusicSeconds);
        // Without this component nothing would call LoadHelper::Update, and requested sounds would
        // stay pending.
        m_root.AddComponent<LoaderPump>();
        Sounds().Init(&m_root.transform());
    }
    ~SoundManagerTest() override { engine::AudioDevice::Close(); }

    static CSoundManager& Sounds() { return CSoundManager::Instance(); }
    // Changes the setting alone and does not tell the sound manager, so the tests show that it
    // reads the switch when it needs it.
    static void SetSwitch(bool on) { CPlayerData::Instance().localSetting.bMusic = on; }

    static std::string PathOf(const std::string& name) { return "resources/sound/" + name + ".x"; }
    void WriteContainer(const std::string& name, engine::AssetType type,
                        const std::string& payload) {
        // The file name is derived from the resource path by the engine's own rule, so the loader
        // finds it by the path it asks for. The entry inside is named after the sound, and the
        // clip names in the tests match that.
        const auto file = m_data.Path() / engine::DataPaths::ContainerName(PathOf(name));
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << engine::EncodeContainer({{name, type, payload}});
    }
    void WriteSound(const std::string& name, double seconds) {
        const auto wav = engine::test::SineWav(seconds);
        // The length is passed along because sound data may contain zero bytes, which would cut
        // short a string built from a bare pointer.
        WriteContainer(name, engine::AssetType::Audio,
                       std::string(reinterpret_cast<const char*>(wav.data()), wav.size()));
    }

    void RunSeconds(double seconds) {
        // The product is cut to a whole number, which loses nothing for the values used here: 2.5
        // seconds gives exactly 75 frames.
        m_engine.RunFrames(static_cast<int>(seconds * kFramesPerSecond));
    }
    // Enough frames for any load to finish, failed ones with their three attempts included, and
    // shorter than any sound.
    void RunLoads() { m_engine.RunFrames(kLoadFrames); }

    // Dereferenced without a check, so Init must have built the "Sound" object first.
    [[nodiscard]] engine::Transform& SoundRoot() const { return *m_root.transform().Find("Sound"); }
    [[nodiscard]] engine::AudioSource& Music() const {
        return *SoundRoot().Find("BGM")->gameObject().GetComponent<engine::AudioSource>();
    }
    // The effect sources, in the order they were made.
    [[nodiscard]] std::vector<engine::AudioSource*> Effects() const {
        std::vector<engine::AudioSource*> found;
        for (int i = 0; i < SoundRoot().ChildCount(); ++i) {
            auto& child = SoundRoot().GetChild(i).gameObject();
            // This spelling has to match the name the manager gives its effect sources; the filter
            // leaves out the music source, which sits under the same parent.
            if (child.Name() == "AudioSoure") {
                found.push_back(child.GetComponent<engine::AudioSource>());
            }
        }
        return found;
    }
    // Names of the clips the effect sources play now.
    [[nodiscard]] std::vector<std::string> Playing() const {
        std::vector<std::string> names;
        for (auto* source : Effects()) {
            // An idle source gives "-" and is not left out, so a place in this list equals the
            // index the manager hands to callbacks.
            names.push_back(source->IsPlaying() ? source->Clip()->Name() : "-");
        }
        return names;
    }
    // A callback that records the indices it is given.
    CSoundManager::CallbackID Record() {
        return [this](int index) { m_indices.push_back(index); };
    }

    lumora::test::TempDir m_data;
    // The clock comes before the engine and the engine before the root object, because members are
    // built in this order.
    engine::VirtualClock& m_clock = engine::VirtualClock::InstallNew();
    engine::Engine m_engine;
    engine::GameObject& m_root = engine::GameObject::Create("Driver");
    std::vector<int> m_indices;
};

TEST_F(SoundManagerTest, InitBuildsTheSoundTreeUnderTheRoot) {
    EXPECT_EQ(SoundRoot().Parent(), &m_root.transform());
    // The one child is the music source; effect sources are made when a sound first needs one.
    EXPECT_EQ(SoundRoot().ChildCount(), 1);
    EXPECT_TRUE(Music().Loop());
    EXPECT_TRUE(Effects().empty());
}

TEST_F(SoundManagerTest, EffectsPlayOnceByNumberAndByNameAfterLoading) {
    Sounds().PlaySound(5, Record());
    Sounds().PlaySound(Sound_Name::SE_06_B, Record());
    // Nothing has loaded yet, and a callback must wait until its sound has been given a source.
    EXPECT_TRUE(m_indices.empty());
    RunLoads();
    EXPECT_THAT(m_indices, ElementsAre(0, 1));
    EXPECT_THAT(Playing(), ElementsAre("SE-05", "SE_06_B"));
    EXPECT_FALSE(Effects()[0]->Loop());
    // Together with the load frames this makes more than a second, so both effects have run out.
    RunSeconds(kEffectSeconds);
    EXPECT_THAT(Playing(), ElementsAre("-", "-"));
}

TEST_F(SoundManagerTest, LoopingEffectPlaysUntilStoppedByItsIndex) {
    Sounds().PlaySound(5);
    Sounds().PlaySoundLoop(9, Record());
    RunLoads();
    ASSERT_THAT(m_indices, ElementsAre(1));
    // The sound lasts 0.8 seconds, so after 2.5 seconds it can be playing only because it loops.
    RunSeconds(2.5);
    EXPECT_THAT(Playing(), ElementsAre("-", "SE-09"));
    EXPECT_TRUE(Effects()[1]->Loop());
    // Sources 0 and 1 exist, so these lie below the range, just past its end and far beyond it;
    // all must be ignored.
    for (const int index : {-1, 2, 40}) {
        Sounds().StopSound(index);
    }
    EXPECT_THAT(Playing(), ElementsAre("-", "SE-09"));
    Sounds().StopSound(m_indices[0]);
    EXPECT_THAT(Playing(), ElementsAre("-", "-"));
}

TEST_F(SoundManagerTest, SourcesGrowWithOverlapAndFinishedOnesAreReused) {
    Sounds().PlaySound(5, Record());
    Sounds().PlaySound(5, Record());
    Sounds().PlaySoundLoop(9, Record());
    RunLoads();
    EXPECT_THAT(m_indices, ElementsAre(0, 1, 2));
    // One load served both requests: both sources hold the same clip.
    EXPECT_EQ(Effects()[0]->Clip(), Effects()[1]->Clip());

    // Long enough for sources 0 and 1 to finish, while source 2 goes on looping.
    RunSeconds(kEffectSeconds);
    m_indices.clear();
    // SE-05 is in the pool and plays at once; SE-07 plays once loaded.
    Sounds().PlaySound(7, Record());
    Sounds().PlaySound(5, Record());
    Sounds().PlaySound(5, Record());
    EXPECT_THAT(m_indices, ElementsAre(0, 1));
    RunLoads();
    // SE-07 was asked for first but is given its source only after loading. By then 0 and 1 are
    // taken by SE-05 and 2 is looping, so it gets a new source with index 3.
    EXPECT_THAT(m_indices, ElementsAre(0, 1, 3));
    EXPECT_THAT(Playing(), ElementsAre("SE-05", "SE-05", "SE-09", "SE-07"));
    // Four effect sources and the music source.
    EXPECT_EQ(SoundRoot().ChildCount(), 5);
}

TEST_F(SoundManagerTest, ReadySourceIsTheFirstIdleOneOrANewOne) {
    engine::AudioSource* first = Sounds().GetAudioSourceReady();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "AudioSoure");
    // Asking does not reserve the source: while it stays idle the same one is returned.
    EXPECT_EQ(Sounds().GetAudioSourceReady(), first);
    Sounds().PlaySoundLoop(9, Record());
    RunLoads();
    ASSERT_THAT(m_indices, ElementsAre(0));
    engine::AudioSource* second = Sounds().GetAudioSourceReady();
    EXPECT_NE(second, first);
    EXPECT_EQ(Effects().size(), 2U);
}

TEST_F(SoundManagerTest, ALoadedClipIsKeptAndServedAtOnce) {
    Sounds().PlaySound(5, Record());
    RunLoads();
    ASSERT_THAT(m_indices, ElementsAre(0));
    // The loader's own copy is gone: only the manager's pool can answer now.
    LoadHelper::RemoveObject(PathOf("SE-05"), false);
    Sounds().PlaySound(5, Record());
    // No frame has run since the request, so the callback must have been called inside PlaySound.
    ASSERT_THAT(m_indices, ElementsAre(0, 1));
    EXPECT_FALSE(LoadHelper::IsExistSameUrl(PathOf("SE-05")));
    // The first source is still busy after a third of a second, so the second request gets a
    // source of its own with the same clip.
    EXPECT_EQ(Effects()[0]->Clip(), Effects()[1]->Clip());
}

TEST_F(SoundManagerTest, MusicLoopsAndTheSameMusicIsNeverRestarted) {
    Sounds().PlayMusic(1);
    RunLoads();
    ASSERT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Music().Clip()->Name(), "BGM-01");
    RunSeconds(1.0);
    const double before = Music().Time();
    Sounds().PlayMusic(1);
    RunLoads();
    EXPECT_TRUE(Music().IsPlaying());
    // Playback moved on by just the ten load frames. A restart would have put the position back to
    // about a third of a second.
    EXPECT_NEAR(Music().Time(), before + static_cast<double>(kLoadFrames) / kFramesPerSecond, 1e-6);

    Sounds().PlayMusic(2);
    RunLoads();
    EXPECT_EQ(Music().Clip()->Name(), "BGM-02");
    EXPECT_LT(Music().Time(), before);
    // Runs for the full length of the music on top of the frames already played, so it can still
    // be playing only by looping.
    RunSeconds(kMusicSeconds);
    EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(SoundManagerTest, StoppedMusicStartsAgainFromTheBeginning) {
    Sounds().PlayMusic(1);
    RunLoads();
    RunSeconds(1.0);
    Sounds().StopAllMusic();
    EXPECT_FALSE(Music().IsPlaying());
    Sounds().PlayMusic(1);
    // No frames are needed here, as the clip is already in the pool.
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_DOUBLE_EQ(Music().Time(), 0.0);
}

TEST_F(SoundManagerTest, MusicThatLoadsLateDoesNotReplaceMusicAskedForAfterIt) {
    Sounds().PlayMusic(2);
    RunLoads();
    // Music 2 is already loaded and music 1 is not, so the load of 1 ends after 2 has been asked
    // for again and its result must be dropped.
    Sounds().PlayMusic(1);
    Sounds().PlayMusic(2);
    RunLoads();
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Music().Clip()->Name(), "BGM-02");
}

TEST_F(SoundManagerTest, SwitchedOffNothingPlaysAndNothingStops) {
    Sounds().PlayMusic(1);
    Sounds().PlaySoundLoop(9, Record());
    RunLoads();
    ASSERT_THAT(m_indices, ElementsAre(0));

    // From here on the stop calls are ignored as well as the play calls, so what was playing
    // before goes on.
    SetSwitch(false);
    Sounds().PlayMusic(2);
    Sounds().PlaySound(5, Record());
    Sounds().PlaySoundLoop(9, Record());
    Sounds().StopAllMusic();
    Sounds().StopAllSound();
    Sounds().StopSound(0);
    RunLoads();
    EXPECT_THAT(m_indices, ElementsAre(0));
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Music().Clip()->Name(), "BGM-01");
    EXPECT_THAT(Playing(), ElementsAre("SE-09"));
    // With the switch off the request does not even reach the loader.
    EXPECT_FALSE(LoadHelper::IsExistSameUrl(PathOf("SE-05")));
}

TEST_F(SoundManagerTest, StoppingBeforeSwitchingOffSilencesEverything) {
    Sounds().PlayMusic(1);
    Sounds().PlaySoundLoop(9, Record());
    Sounds().PlaySound(5, Record());
    RunLoads();
    // The order matters: once the switch is off, stop calls have no effect.
    Sounds().StopAllMusic();
    Sounds().StopAllSound();
    SetSwitch(false);
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_THAT(Playing(), ElementsAre("-", "-"));
}

TEST_F(SoundManagerTest, SoundsStillLoadingWhenSwitchedOffStaySilent) {
    Sounds().PlayMusic(1);
    Sounds().PlaySound(5, Record());
    // Switched off while both loads are pending, so the switch has to be looked at again when a
    // load ends.
    SetSwitch(false);
    RunLoads();
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_TRUE(m_indices.empty());
    EXPECT_THAT(Playing(), ElementsAre());
}

TEST_F(SoundManagerTest, ASoundThatCannotBeLoadedPlaysNothingAndIsNotAskedForAgain) {
    // Sound 20 has a container holding text, while sound 19 has none, so the two cases fail at
    // different points: after the load and during it.
    WriteContainer("SE-20", engine::AssetType::Text, "not a sound");
    const std::string missingLine =
        "Load error" + std::string(151, '.') + URLConstants::GetResourceFullPath(PathOf("SE-19"));
    struct Case {
        int id;
        std::string log;
    };
    for (const Case& c : {Case{19, missingLine}, Case{20, "Sound SE-20 is not an audio clip"}}) {
        SCOPED_TRACE(c.id);
        // A new capture for each case, so the count covers both requests for one id; a second
        // attempt would make it 2.
        engine::LogCapture log;
        Sounds().PlaySound(c.id, Record());
        RunLoads();
        Sounds().PlaySound(c.id, Record());
        RunLoads();
        EXPECT_TRUE(m_indices.empty());
        // No source is made for a failed sound, since one is chosen only when there is a clip to
        // play.
        EXPECT_TRUE(Effects().empty());
        EXPECT_EQ(log.Count(c.log), 1);
        EXPECT_FALSE(LoadHelper::IsExistSameUrl(PathOf(Sound_Name::GetSoundName(c.id))));
    }
}

TEST_F(SoundManagerTest, MissingMusicLeavesTheCurrentMusicPlaying) {
    Sounds().PlayMusic(1);
    RunLoads();
    // The fixture writes only music 1 and 2, so this load fails and the current music must not
    // have been stopped for it.
    Sounds().PlayMusic(7);
    RunLoads();
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Music().Clip()->Name(), "BGM-01");
}

TEST_F(SoundManagerTest, AfterDisposeNothingPlaysAndLateLoadsAreDropped) {
    Sounds().PlaySound(5, Record());
    // Disposed while the load is pending, so its result must be dropped when it arrives.
    Sounds().Dispose();
    RunLoads();
    Sounds().PlaySound(5, Record());
    Sounds().PlayMusic(1);
    RunLoads();
    EXPECT_TRUE(m_indices.empty());
    EXPECT_EQ(Sounds().GetAudioSourceReady(), nullptr);
    // Music() still finds its source, so Dispose leaves the sound tree itself in place.
    EXPECT_FALSE(Music().IsPlaying());
}

TEST(SoundName, WritesTheIdWithAtLeastTwoDigits) {
    struct Case {
        int id;
        const char* effect;
        const char* music;
    };
    // Padding counts digits and not the sign, so -5 becomes "-05" after the prefix, and 100 keeps
    // all three digits.
    for (const Case& c :
         {Case{5, "SE-05", "BGM-05"}, Case{0, "SE-00", "BGM-00"}, Case{12, "SE-12", "BGM-12"},
          Case{100, "SE-100", "BGM-100"}, Case{-5, "SE--05", "BGM--05"}}) {
        EXPECT_EQ(Sound_Name::GetSoundName(c.id), c.effect);
        EXPECT_EQ(Sound_Name::GetBGMName(c.id), c.music);
    }
}

}  // namespace
