#pragma once

#include "engine/store/prefs_backend.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The preference store on disk: one SQLite file in WAL mode, each commit one transaction that is
// synced before it is acknowledged, so a crash keeps the last acknowledged save whole.
class SqlitePrefsBackend final : public PrefsBackend {
public:
    // Opens or creates the store at `file` (its folder is created). A file that is no database,
    // is corrupt or cannot be read at all is moved aside to "<file>.damaged" (then ".damaged-2",
    // ...) with its -wal and -shm files, never deleted, and an empty store is started in its place.
    // Null, logged, when no store can be had at `file`.
    static std::unique_ptr<SqlitePrefsBackend> Open(const std::filesystem::path& file);

private:
    struct Key {
        explicit Key() = default;
    };

public:
    // Only Open makes one.
    SqlitePrefsBackend(Key, std::filesystem::path file) : m_file(std::move(file)) {}
    ~SqlitePrefsBackend() override;
    SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
    SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

    [[nodiscard]] PrefMap Load() const override { return m_loaded; }
    [[nodiscard]] bool Commit(const PrefChanges& changes) override;
    [[nodiscard]] bool WasReset() const override { return m_wasReset; }

private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
    enum class OpenResult { Ok, Damaged, Failed };

    OpenResult TryOpen(std::string& reason);
    Statement Prepare(const char* sql, int& code, unsigned flags = 0);
    // The first column of the first row of `sql`; none, with `code` telling why, when no row came.
    std::optional<std::string> QueryFirst(const char* sql, int& code);
    // Reads every row into m_loaded; the last step's result code (SQLITE_DONE when all went).
    int LoadRows();
    void CloseKeepingFiles();
    [[nodiscard]] bool Execute(const char* sql);
    [[nodiscard]] bool Apply(const PrefChanges& changes);

    std::filesystem::path m_file;
    Database m_db;
    Statement m_upsert;
    Statement m_delete;
    PrefMap m_loaded;
    bool m_wasReset = false;
};

}  // namespace engine
