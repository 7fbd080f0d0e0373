/*
 * Runs CPlayerData against the PlayerPrefs store and checks what is loaded, what is saved and how
 * scores and item counts change. Both are shared by the whole process, so the fixture replaces the
 * player data and the store before each test. A test that needs other contents or another backend
 * installs it before the call that should see it. Load tests then call Init and LoadData in that
 * order, and SaveData is refused before Init. Results are read from the public fields, from the
 * backend's saved map or from the recorded commits.
 */
#include "player/player_data.h"

#include "engine/log/log_capture.h"
#include "engine/store/player_prefs.h"
#include "player/lumora_player_pref.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace {

using engine::PlayerPrefs;
using engine::PrefChanges;
using engine::PrefMap;
using engine::PrefValue;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// A store that keeps every commit it is given, to see what one save writes.
class RecordingBackend final : public engine::PrefsBackend {
public:
    // The vector is shared because the store takes ownership of the backend in PlayerPrefs::Use;
    // the test keeps its own handle to read the commits afterwards.
    explicit RecordingBackend(std::shared_ptr<std::vector<PrefChanges>> commits)
        : m_commits(std::move(commits)) {}
    // An empty map has no FirstLogin marker, so a load from this backend runs as a first start.
    [[nodiscard]] PrefMap Load() const override { return {}; }
    // Reports success for each commit; refusal is tested with the in-memory store's SetFailing
    // instead.
    [[nodiscard]] bool Commit(const PrefChanges& changes) override {
        m_commits->push_back(changes);
        return true;
    }

private:
    std::shared_ptr<std::vector<PrefChanges>> m_commits;
};

// Each test starts from a fresh player data and an empty store.
class PlayerData : public testing::Test {
protected:
    // Assigning a new object resets the one shared instance in place. m_store points at the store
    // installed here, so a test that installs another one can no longer see its saves through
    // m_store.
    void SetUp() override {
        CPlayerData::Instance() = CPlayerData();
        m_store = &PlayerPrefs::UseInMemory();
    }
    static CPlayerData& Data() { return CPlayerData::Instance(); }

    engine::MemoryPrefsBackend* m_store = nullptr;
};

using Dictionary = std::vector<std::pair<std::uint32_t, std::int32_t>>;

// Copies the entries in iteration order, so comparing with a Dictionary checks the order as well
// as the values.
Dictionary Entries(const CPlayerData::CIdDictionary& dictionary) {
    return {dictionary.begin(), dictionary.end()};
}

TEST_F(PlayerData, FirstStartWritesTheDefaultsInOneSaveAndReportsLoaded) {
    auto commits = std::make_shared<std::vector<PrefChanges>>();
    // The recorder goes in before Init, so that the defaults written by the first load reach it.
    PlayerPrefs::Use(std::make_unique<RecordingBackend>(commits));
    int loaded = 0;
    engine::Connection connection = Data().OnLoadDataCompleted.Connect([&] { ++loaded; });
    Data().Init();
    // Init alone leaves the first-start marker unwritten; LoadData writes it along with the
    // defaults, which the check after the save confirms.
    ASSERT_TRUE(Data().IsFirstLogin());
    Data().LoadData();

    EXPECT_EQ(loaded, 1);
    ASSERT_EQ(commits->size(), 1u);
    const PrefChanges& save = commits->front();
    EXPECT_FALSE(save.clearAll);
    // The account type and the music setting are stored as integers, the device and the marker as
    // text. "1:2;2:2;3:2;" gives the player two each of items 1, 2 and 3.
    const std::map<std::string, PrefValue, std::less<>> expected = {
        {"FirstLogin", "False"},  {"UserID", "0"},      {"AccountType", 0},
        {"LastStageSelected", 1}, {"StageUnlocked", 1}, {"Score", ""},
        {"Item", "1:2;2:2;3:2;"}, {"Device", "iOS"},    {"Token", ""},
        {"SettingMusic", 1},
    };
    // With equal sizes, finding each expected key below also rules out extra keys.
    EXPECT_EQ(save.keys.size(), expected.size());
    for (const auto& [key, value] : expected) {
        auto found = save.keys.find(key);
        ASSERT_NE(found, save.keys.end()) << key;
        EXPECT_EQ(found->second, std::optional<PrefValue>(value)) << key;
    }
    EXPECT_FALSE(Data().IsFirstLogin());
    EXPECT_TRUE(Data().localSetting.bMusic);
    // The defaults fill the live fields too: the entry "2:2" becomes a count of 2 for item 2.
    EXPECT_EQ(Data().GetItemAmount(2), 2);
}

// The start-up scene's way: it leaves the list from inside its own callback.
struct LoadWaiter : engine::Guarded {
    int calls = 0;
    void OnLoadDataComplete() {
        ++calls;
        // Remove needs the same object and method that were given to Add. It runs while the event
        // is still calling its subscribers, so the event must cope with its list changing under
        // it.
        CPlayerData::Instance().OnLoadDataCompleted.Remove(this, &LoadWaiter::OnLoadDataComplete);
    }
};

TEST_F(PlayerData, SubscriberThatLeavesInsideTheLoadedCallbackHearsItOnce) {
    LoadWaiter waiter;
    Data().OnLoadDataCompleted.Add(&waiter, &LoadWaiter::OnLoadDataComplete);
    Data().Init();
    Data().LoadData();
    // By now the waiter has left the list, so nothing done by this further call may raise its
    // count above 1.
    Data().Create();
    EXPECT_EQ(waiter.calls, 1);
    EXPECT_FALSE(Data().OnLoadDataCompleted.HasSubscribers());
}

TEST_F(PlayerData, EverySaveIsOneCommitOfEveryKey) {
    Data().Init();
    Data().LoadData();
    // The recorder is installed after the first load, so the save of the defaults goes to the
    // earlier store and just the explicit save is counted.
    auto commits = std::make_shared<std::vector<PrefChanges>>();
    PlayerPrefs::Use(std::make_unique<RecordingBackend>(commits));
    int saved = 0;
    engine::Connection connection = Data().OnSaveDataCompleted.Connect([&] { ++saved; });
    Data().SetScore(4, 120);
    ASSERT_TRUE(Data().SaveData());
    EXPECT_EQ(saved, 1);
    ASSERT_EQ(commits->size(), 1u);
    std::vector<std::string> keys;
    for (const auto& [key, value] : commits->front().keys) {
        keys.push_back(key);
    }
    // Keys come out in alphabetical order. FirstLogin is not among them: the first load writes
    // that marker and a later save does not repeat it.
    EXPECT_EQ(keys, (std::vector<std::string>{"AccountType", "Device", "Item", "LastStageSelected",
                                              "Score", "SettingMusic", "StageUnlocked", "Token",
                                              "UserID"}));
}

TEST_F(PlayerData, SavedKeysHoldTheirValuesInTheDocumentedForms) {
    Data().Init();
    Data().LoadData();
    Data().sUserID = "u-77";
    Data().eAccountType = eAccountType::Twitter;
    Data().iLastStageSelected = 6;
    Data().iStageUnlocked = 7;
    // Score entries keep the order in which they were added, so level 5 is written before level 2.
    // The -4 is kept because level 2 had no score to beat.
    Data().SetScore(5, 300);
    Data().SetScore(2, -4);
    // Item 3 starts with the default 2, so this brings it to 0. The entry stays and is saved as
    // "3:0;", while the new item 9 goes to the end.
    Data().AddItem(3, -2);
    Data().AddItem(9, 1);
    Data().eDeviceType = eDeviceType::Android;
    Data().sToken = "tok";
    Data().localSetting.bMusic = false;
    ASSERT_TRUE(Data().SaveData());

    // Twitter is stored as 2 and music off as 0. The FirstLogin entry is left from the first load,
    // which went to this same store.
    const PrefMap expected = {
        {"FirstLogin", "False"},      {"UserID", "u-77"},    {"AccountType", 2},
        {"LastStageSelected", 6},     {"StageUnlocked", 7},  {"Score", "5:300;2:-4;"},
        {"Item", "1:2;2:2;3:0;9:1;"}, {"Device", "Android"}, {"Token", "tok"},
        {"SettingMusic", 0},
    };
    EXPECT_EQ(m_store->Saved(), expected);
    EXPECT_FALSE(m_store->Saved().contains(LumoraPlayerPref::SettingPushnotification));
}

TEST_F(PlayerData, LoadReadsEveryFieldRaisesLoadedAndOnlyThenReadsTheMusicSetting) {
    PlayerPrefs::UseInMemory({
        {"FirstLogin", "False"},
        {"UserID", "abc"},
        {"AccountType", 1},
        {"LastStageSelected", 3},
        {"StageUnlocked", 4},
        {"Score", "3:50;1:10;"},
        {"Item", "2:5;"},
        {"Device", "Android"},
        {"Token", "t"},
        {"SettingMusic", 1},
    });
    // Starts as true so that the test also fails if the event is never raised. The stored setting
    // is 1, so seeing false inside the callback shows that the music setting is read after the
    // event.
    bool musicDuringEvent = true;
    engine::Connection connection =
        Data().OnLoadDataCompleted.Connect([&] { musicDuringEvent = Data().localSetting.bMusic; });
    Data().Init();
    Data().LoadData();
    EXPECT_FALSE(musicDuringEvent);
    EXPECT_TRUE(Data().localSetting.bMusic);
    EXPECT_EQ(Data().sUserID, "abc");
    EXPECT_EQ(Data().eAccountType, eAccountType::Facebook);
    EXPECT_EQ(Data().iLastStageSelected, 3u);
    EXPECT_EQ(Data().iStageUnlocked, 4u);
    // The stored order, 3 before 1, survives the load; the ids are not sorted.
    EXPECT_EQ(Entries(Data().scoreDict), (Dictionary{{3, 50}, {1, 10}}));
    EXPECT_EQ(Entries(Data().itemDict), (Dictionary{{2, 5}}));
    EXPECT_EQ(Data().eDeviceType, eDeviceType::Android);
    EXPECT_EQ(Data().sToken, "t");
}

TEST_F(PlayerData, AbsentKeysTakeTheirDefaults) {
    // The marker is present, so this is not a first start. That is why the items stay empty here
    // instead of getting the two of each that a first start gives.
    PlayerPrefs::UseInMemory({{"FirstLogin", "False"}});
    Data().Init();
    Data().LoadData();
    EXPECT_EQ(Data().sUserID, "");
    EXPECT_EQ(Data().eAccountType, eAccountType::Guest);
    EXPECT_EQ(Data().iLastStageSelected, 1u);
    EXPECT_EQ(Data().iStageUnlocked, 1u);
    EXPECT_TRUE(Data().scoreDict.Empty());
    EXPECT_TRUE(Data().itemDict.Empty());
    EXPECT_EQ(Data().eDeviceType, eDeviceType::iOS);
    EXPECT_EQ(Data().sToken, "");
    EXPECT_TRUE(Data().localSetting.bMusic);
}

TEST_F(PlayerData, FirstStartIsToldByAnAbsentOrEmptyMarkerAndMusicOnlyByOne) {
    struct Case {
        std::optional<std::string> firstLogin;
        bool firstStart;
    };
    // Only an absent or empty marker means a first start; its text is otherwise not examined, so
    // "anything" counts the same as "False".
    for (const Case& c : {Case{std::nullopt, true}, Case{"", true}, Case{"False", false},
                          Case{"anything", false}}) {
        PrefMap saved;
        if (c.firstLogin) {
            saved.emplace("FirstLogin", *c.firstLogin);
        }
        PlayerPrefs::UseInMemory(saved);
        // The marker is read from the current store on the call, so neither Init nor a load is
        // needed first.
        EXPECT_EQ(Data().IsFirstLogin(), c.firstStart) << c.firstLogin.value_or("(absent)");
    }
    struct Music {
        std::optional<std::int32_t> stored;
        bool on;
    };
    // Music is on when the value is absent or exactly 1. The cases 2 and -1 show that a non-zero
    // value is not enough.
    for (const Music& m : {Music{std::nullopt, true}, Music{1, true}, Music{0, false},
                           Music{2, false}, Music{-1, false}}) {
        PrefMap saved = {{"FirstLogin", "False"}};
        if (m.stored) {
            saved.emplace("SettingMusic", *m.stored);
        }
        PlayerPrefs::UseInMemory(saved);
        // The same player data is loaded again for each case, so a load must overwrite what the
        // last one left, as when 0 follows 1.
        Data().Init();
        Data().LoadData();
        // The 999 stands for an absent value in the failure message and is not used in the check.
        EXPECT_EQ(Data().localSetting.bMusic, m.on) << m.stored.value_or(999);
    }
}

TEST_F(PlayerData, ProgressSurvivesARestartOnDisk) {
    lumora::test::TempDir dir;
    ASSERT_TRUE(PlayerPrefs::Open(dir.Path() / "prefs.db"));
    Data().Init();
    Data().LoadData();
    Data().iStageUnlocked = 12;
    Data().iLastStageSelected = 11;
    Data().SetScore(9, 900);
    Data().SetScore(1, 100);
    // The first start gave two of item 2, so 2 + 5 = 7 is expected after the restart.
    Data().AddItem(2, 5);
    Data().localSetting.bMusic = false;
    ASSERT_TRUE(Data().SaveData());

    // Closing the store and replacing the player data drops the values held in memory, so what is
    // read below must come from the file.
    PlayerPrefs::Close();
    CPlayerData::Instance() = CPlayerData();
    ASSERT_TRUE(PlayerPrefs::Open(dir.Path() / "prefs.db"));
    Data().Init();
    Data().LoadData();
    EXPECT_EQ(Data().iStageUnlocked, 12u);
    EXPECT_EQ(Data().iLastStageSelected, 11u);
    EXPECT_EQ(Entries(Data().scoreDict), (Dictionary{{9, 900}, {1, 100}}));
    EXPECT_EQ(Entries(Data().itemDict), (Dictionary{{1, 2}, {2, 7}, {3, 2}}));
    EXPECT_FALSE(Data().localSetting.bMusic);
}

TEST_F(PlayerData, SavingBeforeInitDoesNothing) {
    Data().iStageUnlocked = 5;
    EXPECT_FALSE(Data().SaveData());
    // Looks at both sides: the map the backend has saved, and the store's own view, where a value
    // set but not yet committed could still show.
    EXPECT_TRUE(m_store->Saved().empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("StageUnlocked"));
}

TEST_F(PlayerData, SaveThatTheStoreRefusesIsReportedAndKeptForTheNextSave) {
    Data().Init();
    Data().LoadData();
    // Refusal starts after the first load, so the saved score is already the default empty text
    // and must still be that after the failed save.
    m_store->SetFailing(true);
    Data().SetScore(1, 10);
    EXPECT_FALSE(Data().SaveData());
    EXPECT_EQ(std::get<std::string>(m_store->Saved().at("Score")), "");
    m_store->SetFailing(false);
    // No field changes between the two saves, so the score 10 set before the refusal has to be
    // written by this one.
    EXPECT_TRUE(Data().SaveData());
    EXPECT_EQ(std::get<std::string>(m_store->Saved().at("Score")), "1:10;");
}

TEST_F(PlayerData, SetScoreKeepsOnlyABetterScore) {
    struct Case {
        std::optional<std::int32_t> stored;
        std::int32_t offered;
        std::int32_t kept;
    };
    // A first score is taken whatever its value: -5 is kept for an empty slot, so an absent score
    // is not compared as 0. After that just a strictly higher one replaces it: 99 against 100
    // changes nothing, 101 does.
    const Case cases[] = {
        {std::nullopt, 0, 0}, {std::nullopt, -5, -5}, {std::nullopt, 70, 70}, {100, 99, 100},
        {100, 100, 100},      {100, 101, 101},        {-5, -6, -5},           {kMin, kMax, kMax},
    };
    for (const Case& c : cases) {
        // The dictionary is emptied for each case, or the score of the last one would still have
        // to be beaten.
        Data().scoreDict.Clear();
        if (c.stored) {
            Data().SetScore(3, *c.stored);
        }
        Data().SetScore(3, c.offered);
        EXPECT_EQ(Data().GetScore(3), c.kept) << c.offered;
        // GetScore gives 0 for an unknown id too, so this check is what tells a stored 0 from no
        // entry.
        EXPECT_TRUE(Data().scoreDict.Contains(3));
    }
    EXPECT_EQ(Data().GetScore(4), 0);
}

TEST_F(PlayerData, ItemCountsAddUpAndSaturateAtTheIntegerLimits) {
    struct Case {
        std::optional<std::int32_t> start;
        std::int32_t amount;
        std::int32_t count;
    };
    // An absent item counts from 0, and counts may go below zero. kMax - 1 plus 5 stops at kMax
    // and kMin + 1 minus 5 stops at kMin, while kMin + kMax fits and gives exactly -1.
    const Case cases[] = {
        {std::nullopt, 1, 1}, {std::nullopt, -1, -1}, {2, -1, 1},           {0, -1, -1},
        {kMax - 1, 5, kMax},  {kMax, 1, kMax},        {kMin + 1, -5, kMin}, {kMin, kMax, -1},
    };
    for (const Case& c : cases) {
        Data().itemDict.Clear();
        if (c.start) {
            // Set writes the count directly, so the starting value does not depend on the addition
            // being tested.
            Data().itemDict.Set(1, *c.start);
        }
        Data().AddItem(1, c.amount);
        EXPECT_EQ(Data().GetItemAmount(1), c.count) << c.start.value_or(0) << " + " << c.amount;
    }
    EXPECT_EQ(Data().GetItemAmount(2), 0);
}

TEST_F(PlayerData, ItemsNotAtTheMaximumFollowTheTableOrder) {
    Data().itemDict.Set(1, 9);
    Data().itemDict.Set(2, 8);
    Data().itemDict.Set(3, 12);
    Data().itemDict.Set(5, -1);
    // Counts of 9 or more are at the maximum, so items 3 (12) and 1 (9) drop out. Item 2 with 8
    // and item 5 with -1 stay, and so does item 4, which has no entry. The result follows the
    // order of the argument, not of the dictionary.
    EXPECT_EQ(Data().GetItemNotMax({4, 3, 2, 1, 5}), (std::vector<std::uint32_t>{4, 2, 5}));
    Data().itemDict.Set(2, 9);
    Data().itemDict.Set(4, 9);
    Data().itemDict.Set(5, 9);
    EXPECT_TRUE(Data().GetItemNotMax({1, 2, 3, 4, 5}).empty());
}

TEST_F(PlayerData, StoredListsParseWhatIsWellFormedAndLogTheRest) {
    struct Case {
        const char* text;
        Dictionary entries;
        bool logged;
    };
    // Text is split at semicolons, and empty pieces are skipped without a log line. A repeated id
    // keeps its first place but takes the last value, so "2:1;1:1;2:3;" gives 2:3 and then 1:1. A
    // third field is ignored. Ids must fit an unsigned and values a signed 32-bit integer; a space
    // or a plus sign makes an entry malformed.
    const Case cases[] = {
        {"", {}, false},
        {"1:100;2:200;", {{1, 100}, {2, 200}}, false},
        {"1:100;2:200", {{1, 100}, {2, 200}}, false},
        {";;1:5;;", {{1, 5}}, false},
        {"2:1;1:1;2:3;", {{2, 3}, {1, 1}}, false},
        {"1:-5;", {{1, -5}}, false},
        {"4294967295:2147483647;", {{4294967295u, kMax}}, false},
        {"1:2:3;", {{1, 2}}, false},
        {"abc;2:2;", {{2, 2}}, true},
        {"1;", {}, true},
        {"1:;:1;1:x;x:1;", {}, true},
        {"-1:5;7:7;", {{7, 7}}, true},
        {"4294967296:1;1:2147483648;", {}, true},
        {" 1:2;3:4 ;+5:6;", {}, true},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the log lines of earlier cases out of the check.
        engine::LogCapture log;
        Data().InitScore(c.text);
        EXPECT_EQ(Entries(Data().scoreDict), c.entries) << c.text;
        // Checked before InitItem runs, so the lines counted here come from parsing the scores.
        EXPECT_EQ(!log.Lines().empty(), c.logged) << c.text;
        Data().InitItem(c.text);
        EXPECT_EQ(Entries(Data().itemDict), c.entries) << c.text;
    }
}

TEST_F(PlayerData, ListsAreWrittenEntryByEntryInTheOrderTheyCame) {
    EXPECT_EQ(Data().ScoreToString(), "");
    Data().SetScore(7, 1);
    Data().SetScore(2, 20);
    // A better score for an id already present changes the value in place, so 7 stays ahead of 2
    // in the text.
    Data().SetScore(7, 70);
    Data().AddItem(3, kMin);
    EXPECT_EQ(Data().ScoreToString(), "7:70;2:20;");
    EXPECT_EQ(Data().ItemToString(), "3:-2147483648;");
    // The text is copied first because InitScore replaces the dictionary it was made from; writing
    // it again must give the same string.
    const std::string text = Data().ScoreToString();
    Data().InitScore(text);
    EXPECT_EQ(Data().ScoreToString(), text);
}

TEST_F(PlayerData, DamagedStoredValuesStillLetStartUpFinish) {
    // Each list mixes one bad entry with one good one, and the good one must survive. "2:4" has no
    // closing semicolon and still counts as well formed.
    PlayerPrefs::UseInMemory({
        {"FirstLogin", "False"},
        {"Score", "garbage;1:10;"},
        {"Item", "x:y;2:4"},
        {"Device", "Windows Phone"},
    });
    engine::LogCapture log;
    int loaded = 0;
    engine::Connection connection = Data().OnLoadDataCompleted.Connect([&] { ++loaded; });
    Data().Init();
    Data().LoadData();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(Entries(Data().scoreDict), (Dictionary{{1, 10}}));
    EXPECT_EQ(Entries(Data().itemDict), (Dictionary{{2, 4}}));
    EXPECT_EQ(Data().eDeviceType, eDeviceType::iOS);
    // The message names the stored key, the number of entries left out and the bad text itself.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Stored list \"Score\": left out 1 malformed entries: \"garbage\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Stored list \"Item\": left out 1 malformed entries: \"x:y\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Stored device \"Windows Phone\" is no device kind; taken as iOS"));
}

}  // namespace
