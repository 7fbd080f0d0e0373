#include "engine/store/sqlite_prefs_backend.h"

#include "engine/log/log_capture.h"
#include "engine/store/player_prefs.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs SQL on the file with a connection of its own, as another program would.
std::vector<std::string> Query(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
        SQLITE_OK) {
        sqlite3_exec(
            db, sql.c_str(),
            [](void* out, int columns, char** values, char**) {
                std::string row;
                for (int i = 0; i < columns; ++i) {
                    row += (i ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
                }
                static_cast<std::vector<std::string>*>(out)->push_back(row);
                return 0;
            },
            &rows, nullptr);
    }
    sqlite3_close(db);
    return rows;
}

bool LoggedPart(const LogCapture& log, LogLevel level, const std::string& part) {
    for (const LogLine& line : log.Lines()) {
        if (line.level == level && line.text.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The exit code of `body` run in a child process (-1 when it did not exit normally).
int RunInChild(const std::function<int()>& body) {
    pid_t pid = fork();
    if (pid == 0) {
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SqlitePrefsFile : public testing::Test {
protected:
    fs::path File() const { return m_dir.Path() / "data" / "prefs.db"; }
    lumora::test::TempDir m_dir;
};

TEST_F(SqlitePrefsFile, KeepsTheDocumentedTableInWriteAheadLogMode) {
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    PlayerPrefs::SetString("Score", "1:100;");
    PlayerPrefs::SetInt("StageUnlocked", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(Query(File(), "SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
              std::vector<std::string>{"CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind "
                                       "INTEGER NOT NULL, value) WITHOUT ROWID"});
    EXPECT_EQ(Query(File(), "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    EXPECT_EQ(Query(File(), "SELECT key, kind, typeof(value), value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"Score|0|text|1:100;", "StageUnlocked|1|integer|3"}));
}

TEST_F(SqlitePrefsFile, RowsOfAnotherShapeAreIgnoredAndTheRestLoads) {
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    PlayerPrefs::SetInt("good", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    Query(File(),
          "INSERT INTO prefs VALUES('text-as-int', 1, 'x'), ('huge', 1, 5000000000), "
          "('unknown-kind', 7, 'x'), ('int-as-text', 0, 3)");
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 1);
    for (const char* key : {"text-as-int", "huge", "unknown-kind", "int-as-text"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
        EXPECT_TRUE(log.Contains(LogLevel::Warning,
                                 std::string("Preference \"") + key + "\" in " + File().string() +
                                     " holds no string or integer and is ignored"));
    }
    EXPECT_FALSE(PlayerPrefs::StoreWasReset());
}

struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> damage;
};

TEST_F(SqlitePrefsFile, DamagedFileIsMovedAsideUntouchedAndAnEmptyStoreStarts) {
    const DamageCase cases[] = {
        {"not a database",
         [](const fs::path& file) { WriteFile(file, std::string(8192, 'G') + "arbage"); }},
        {"corrupt page",
         [](const fs::path& file) {
             ASSERT_TRUE(PlayerPrefs::Open(file));
             for (int i = 0; i < 60; ++i) {
                 PlayerPrefs::SetString("key" + std::to_string(i), std::string(300, 'v'));
             }
             ASSERT_TRUE(PlayerPrefs::Save());
             PlayerPrefs::Close();
             std::string bytes = ReadFile(file);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             std::fill(bytes.begin() + 4096 + 8, bytes.begin() + 3 * 4096, '\xA5');
             WriteFile(file, bytes);
         }},
        {"foreign prefs table",
         [](const fs::path& file) { Query(file, "CREATE TABLE prefs(name, setting)"); }},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(File().parent_path());
        fs::create_directories(File().parent_path());
        c.damage(File());
        const std::string damagedBytes = ReadFile(File());
        const fs::path aside = fs::path(File().string() + ".damaged");

        LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(File()));
        EXPECT_TRUE(PlayerPrefs::StoreWasReset());
        EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
        EXPECT_TRUE(ReadFile(aside) == damagedBytes) << "the damaged file was changed";
        EXPECT_TRUE(LoggedPart(log, LogLevel::Error, "moved it to " + aside.string()));

        PlayerPrefs::SetInt("fresh", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        ASSERT_TRUE(PlayerPrefs::Open(File()));
        EXPECT_FALSE(PlayerPrefs::StoreWasReset());
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
        PlayerPrefs::Close();
    }
}

TEST_F(SqlitePrefsFile, EachDamageGetsANameOfItsOwnWithItsLogFiles) {
    fs::create_directories(File().parent_path());
    const fs::path base = File().string() + ".damaged";
    for (int round = 1; round <= 3; ++round) {
        WriteFile(File(), "damage " + std::to_string(round) + std::string(4096, '!'));
        WriteFile(File().string() + "-wal", "wal " + std::to_string(round));
        ASSERT_TRUE(PlayerPrefs::Open(File()));
        EXPECT_TRUE(PlayerPrefs::StoreWasReset());
        PlayerPrefs::Close();
    }
    const fs::path names[] = {base, base.string() + "-2", base.string() + "-3"};
    for (int round = 1; round <= 3; ++round) {
        const fs::path& aside = names[round - 1];
        EXPECT_EQ(ReadFile(aside).substr(0, 8), "damage " + std::to_string(round)) << aside;
        EXPECT_EQ(ReadFile(aside.string() + "-wal"), "wal " + std::to_string(round)) << aside;
    }
}

TEST_F(SqlitePrefsFile, EmptyFileIsANewStoreNotDamage) {
    fs::create_directories(File().parent_path());
    WriteFile(File(), "");
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    EXPECT_FALSE(PlayerPrefs::StoreWasReset());
    EXPECT_FALSE(fs::exists(File().string() + ".damaged"));
}

// A disk that fills up mid-save: the file-size limit makes every write past it fail.
TEST_F(SqlitePrefsFile, FullDiskKeepsThePreviousSaveAndTheChangesForTheNextSave) {
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    PlayerPrefs::SetString("Score", "1:100;");
    PlayerPrefs::SetInt("StageUnlocked", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();

    const std::string big(1 << 20, 'z');
    auto fillDiskAndSave = [&](bool retryWithRoom) {
        return RunInChild([&] {
            std::signal(SIGXFSZ, SIG_IGN);
            if (!PlayerPrefs::Open(File())) {
                return 10;
            }
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            const rlimit roomy = limit;
            limit.rlim_cur = 64 * 1024;
            setrlimit(RLIMIT_FSIZE, &limit);
            PlayerPrefs::SetString("Score", big);
            PlayerPrefs::SetInt("StageUnlocked", 3);
            PlayerPrefs::DeleteKey("Score");
            PlayerPrefs::SetString("Score", big);
            LogCapture log;
            if (PlayerPrefs::Save()) {
                return 11;
            }
            if (PlayerPrefs::GetString("Score") != big) {
                return 12;
            }
            if (!LoggedPart(log, LogLevel::Error, "the last save is kept")) {
                return 14;
            }
            if (retryWithRoom) {
                setrlimit(RLIMIT_FSIZE, &roomy);
                if (!PlayerPrefs::Save()) {
                    return 13;
                }
            }
            PlayerPrefs::Close();
            return 0;
        });
    };

    ASSERT_EQ(fillDiskAndSave(false), 0);
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    EXPECT_FALSE(PlayerPrefs::StoreWasReset());
    EXPECT_EQ(PlayerPrefs::GetString("Score"), "1:100;");
    EXPECT_EQ(PlayerPrefs::GetInt("StageUnlocked"), 2);
    PlayerPrefs::Close();

    ASSERT_EQ(fillDiskAndSave(true), 0);
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    EXPECT_EQ(PlayerPrefs::GetString("Score"), big);
    EXPECT_EQ(PlayerPrefs::GetInt("StageUnlocked"), 3);
}

// A child saves generation after generation, telling the parent each acknowledged one, and is
// killed at an arbitrary point of its loop. The store must then hold exactly one whole generation,
// never older than the last acknowledged one.
TEST_F(SqlitePrefsFile, KilledMidSaveEveryReopenHoldsOneWholeAcknowledgedSave) {
    constexpr int kKeys = 24;
    constexpr int kKills = 100;
    auto valueOf = [](int generation, int key) {
        return std::to_string(generation) + "/" + std::to_string(key) + std::string(300, '.');
    };
    int acknowledged = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            if (!PlayerPrefs::Open(File())) {
                _exit(2);
            }
            for (int generation = PlayerPrefs::GetInt("generation") + 1;; ++generation) {
                for (int key = 0; key < kKeys; ++key) {
                    PlayerPrefs::SetString("k" + std::to_string(key), valueOf(generation, key));
                }
                PlayerPrefs::SetInt("generation", generation);
                if (!PlayerPrefs::Save() ||
                    write(fds[1], &generation, sizeof generation) != sizeof generation) {
                    _exit(3);
                }
            }
        }
        close(fds[1]);
        // Kill after one to four acknowledgements, so the kill lands anywhere in a save.
        for (int read = 0; read < 1 + kill % 4; ++read) {
            int generation = 0;
            ASSERT_EQ(::read(fds[0], &generation, sizeof generation),
                      static_cast<ssize_t>(sizeof generation))
                << "the saving child stopped";
            acknowledged = generation;
        }
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        int generation = 0;
        while (::read(fds[0], &generation, sizeof generation) == sizeof generation) {
            acknowledged = generation;
        }
        close(fds[0]);

        ASSERT_TRUE(PlayerPrefs::Open(File()));
        ASSERT_FALSE(PlayerPrefs::StoreWasReset());
        const int saved = PlayerPrefs::GetInt("generation");
        // One more than acknowledged: the commit landed, the kill came before the report.
        ASSERT_TRUE(saved == acknowledged || saved == acknowledged + 1)
            << "saved " << saved << ", acknowledged " << acknowledged;
        for (int key = 0; key < kKeys; ++key) {
            ASSERT_EQ(PlayerPrefs::GetString("k" + std::to_string(key)), valueOf(saved, key))
                << "kill " << kill << " key " << key;
        }
        PlayerPrefs::Close();
        acknowledged = saved;
    }
}

}  // namespace
}  // namespace engine
