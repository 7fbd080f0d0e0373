#include "engine/store/player_prefs.h"

#include "engine/log/log_capture.h"
#include "engine/platform/user_paths.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace engine {
namespace {

enum class Backend { Memory, Sqlite };

// Runs each test on both backends; Reopen stands for a restart of the program.
class PlayerPrefsRoundTrip : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override { Reopen(); }

    void Reopen() {
        if (GetParam() == Backend::Memory) {
            m_memory = &PlayerPrefs::UseInMemory(m_memory ? m_memory->Saved() : PrefMap{});
        } else {
            ASSERT_TRUE(PlayerPrefs::Open(m_dir.Path() / "prefs.db"));
        }
    }

    lumora::test::TempDir m_dir;
    MemoryPrefsBackend* m_memory = nullptr;
};

TEST_P(PlayerPrefsRoundTrip, SavedStringsAndIntegersComeBackExactly) {
    const std::string awkward[] = {"",
                                   "plain",
                                   "1:2;2:2;3:2;",
                                   "it's \"quoted\"; DROP TABLE prefs;--",
                                   std::string("nul\0inside", 10),
                                   "星座 ✨"};
    for (std::size_t i = 0; i < std::size(awkward); ++i) {
        PlayerPrefs::SetString("s" + std::to_string(i), awkward[i]);
    }
    PlayerPrefs::SetString("'); DELETE FROM prefs; --", "key with SQL");
    PlayerPrefs::SetInt("min", INT32_MIN);
    PlayerPrefs::SetInt("max", INT32_MAX);
    PlayerPrefs::SetInt("zero", 0);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    for (std::size_t i = 0; i < std::size(awkward); ++i) {
        EXPECT_EQ(PlayerPrefs::GetString("s" + std::to_string(i), "absent"), awkward[i]) << i;
    }
    EXPECT_EQ(PlayerPrefs::GetString("'); DELETE FROM prefs; --"), "key with SQL");
    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT32_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("max"), INT32_MAX);
    EXPECT_TRUE(PlayerPrefs::HasKey("zero"));
    EXPECT_EQ(PlayerPrefs::GetInt("zero", 7), 0);
    EXPECT_FALSE(PlayerPrefs::StoreWasReset());
}

TEST_P(PlayerPrefsRoundTrip, ReadsSeeUnsavedSetsButOnlySavedOnesSurviveARestart) {
    PlayerPrefs::SetInt("kept", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("kept", 2);
    PlayerPrefs::SetString("lost", "x");
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("lost"), "x");
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("lost"));
}

TEST_P(PlayerPrefsRoundTrip, KindOfAKeyFollowsItsLastSetAndOtherKindReadsGiveTheDefault) {
    PlayerPrefs::SetString("k", "text");
    PlayerPrefs::SetInt("k", 5);
    PlayerPrefs::SetString("s", "12");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), 5);
    EXPECT_EQ(PlayerPrefs::GetString("k", "default"), "default");
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("absent", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("absent", 42), 42);
}

TEST_P(PlayerPrefsRoundTrip, DeletionsAreSavedLikeSets) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetInt("c", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    // Everything goes, then what was set after DeleteAll stays.
    PlayerPrefs::SetInt("before", 1);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("after", 9);
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    EXPECT_FALSE(PlayerPrefs::HasKey("before"));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 9);
}

INSTANTIATE_TEST_SUITE_P(Backends, PlayerPrefsRoundTrip,
                         testing::Values(Backend::Memory, Backend::Sqlite),
                         [](const testing::TestParamInfo<Backend>& info) {
                             return info.param == Backend::Memory ? "Memory" : "Sqlite";
                         });

TEST(PlayerPrefs, FailedSaveKeepsTheLastSaveAndRetriesThePendingChanges) {
    MemoryPrefsBackend& memory = PlayerPrefs::UseInMemory();
    PlayerPrefs::SetInt("stage", 1);
    PlayerPrefs::SetString("gone", "soon");
    ASSERT_TRUE(PlayerPrefs::Save());

    memory.SetFailing(true);
    PlayerPrefs::SetInt("stage", 2);
    PlayerPrefs::DeleteKey("gone");
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().front().level, LogLevel::Error);
    EXPECT_EQ(std::get<std::int32_t>(memory.Saved().at("stage")), 1);
    EXPECT_TRUE(memory.Saved().contains("gone"));
    EXPECT_EQ(PlayerPrefs::GetInt("stage"), 2);

    memory.SetFailing(false);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(std::get<std::int32_t>(memory.Saved().at("stage")), 2);
    EXPECT_FALSE(memory.Saved().contains("gone"));
}

TEST(PlayerPrefs, DefaultStoreLivesInTheDataHome) {
    lumora::test::TempDir dir;
    setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
    ASSERT_TRUE(PlayerPrefs::OpenDefault());
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "lumora" / "prefs.db"));
    UserPaths::SetDataHomeOverride(dir.Path() / "slot");
    ASSERT_TRUE(PlayerPrefs::OpenDefault());
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "slot" / "prefs.db"));
    PlayerPrefs::Close();
    UserPaths::SetDataHomeOverride({});
}

TEST(PlayerPrefs, StoreThatCannotBeOpenedRunsInMemoryAndNeverClaimsASave) {
    lumora::test::TempDir dir;
    std::ofstream(dir.Path() / "not-a-folder") << "x";
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open(dir.Path() / "not-a-folder" / "prefs.db"));
    PlayerPrefs::SetInt("stage", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("stage"), 3);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Preferences are kept in memory only this run"));
}

TEST(PlayerPrefs, ClosedStoreIsAnEmptyStoreInMemory) {
    lumora::test::TempDir dir;
    ASSERT_TRUE(PlayerPrefs::Open(dir.Path() / "prefs.db"));
    PlayerPrefs::SetString("disk", "saved");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("disk"));
    PlayerPrefs::SetString("k", "v");
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetString("k"), "v");
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    ASSERT_TRUE(PlayerPrefs::Open(dir.Path() / "prefs.db"));
    EXPECT_EQ(PlayerPrefs::GetString("disk"), "saved");
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
}

}  // namespace
}  // namespace engine
