/*
 * Keeps preferences in an SQLite file and turns damage into a fresh start instead of a failed run.
 * Open creates the folder, then TryOpen checks the file, sets the journal mode, reads the rows
 * into m_loaded and prepares the two statements that saving reuses. A Damaged verdict makes Open
 * close the connection, move the file and its companions aside and try once more; a Failed one
 * ends with null. Load hands out the rows read at opening, while Commit writes a batch to the file
 * in one transaction and leaves m_loaded as it was.
 */
#include "engine/store/sqlite_prefs_backend.h"

#include "engine/log/log.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <limits>
#include <optional>
#include <system_error>

namespace engine {

namespace {

// The kind column: which of PrefValue's alternatives a row holds.
constexpr int kKindString = 0;
constexpr int kKindInt = 1;

constexpr int kBusyTimeoutMs = 2000;

// SQLite derives the names of its log, shared-memory and rollback files by appending these to the
// database name, so they must move along with it.
constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.string() + suffix);
}

// Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A file that cannot even be read is as lost as a corrupt one; one that is only read-only is
// left alone (saves then fail and say so).
bool ExistsButUnreadable(const std::filesystem::path& file) {
    std::error_code error;
    // A path with no regular file is not damage: a missing file must reach sqlite3_open_v2, which
    // creates it.
    if (!std::filesystem::is_regular_file(file, error)) {
        return false;
    }
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return true;
    }
    ::close(fd);
    return false;
}

constexpr int kMaxDamagedCopies = 9999;

// The first free "<file>.damaged", "<file>.damaged-2", ... with none of its companions taken;
// empty when there is none.
std::filesystem::path FreeDamagedName(const std::filesystem::path& file) {
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        std::string suffix = n == 1 ? ".damaged" : ".damaged-" + std::to_string(n);
        std::filesystem::path candidate = WithSuffix(file, suffix);
        std::error_code error;
        // A name that cannot be checked counts as taken, because rename would replace an existing
        // file and lose an earlier damaged copy.
        bool taken = std::filesystem::exists(candidate, error) || error;
        for (const char* companion : kCompanionSuffixes) {
            taken =
                taken || std::filesystem::exists(WithSuffix(candidate, companion), error) || error;
        }
        if (!taken) {
            return candidate;
        }
    }
    return {};
}

bool MoveAside(const std::filesystem::path& file, std::filesystem::path& target) {
    target = FreeDamagedName(file);
    if (target.empty()) {
        Log::Error("No free name to move the damaged preference store {} aside", file.string());
        return false;
    }
    std::error_code error;
    std::filesystem::rename(file, target, error);
    if (error) {
        Log::Error("Cannot move the damaged preference store {} to {}: {}", file.string(),
                   target.string(), error.message());
        return false;
    }
    // Companions follow the new name, so the log still belongs to the moved database and does not
    // end up beside the fresh one created at the old path.
    for (const char* companion : kCompanionSuffixes) {
        std::filesystem::path from = WithSuffix(file, companion);
        if (std::filesystem::exists(from, error)) {
            std::filesystem::rename(from, WithSuffix(target, companion), error);
            if (error) {
                Log::Error("Cannot move {} beside the damaged preference store: {}", from.string(),
                           error.message());
                return false;
            }
        }
    }
    return true;
}

}  // namespace

void SqlitePrefsBackend::DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqlitePrefsBackend::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::unique_ptr<SqlitePrefsBackend> SqlitePrefsBackend::Open(const std::filesystem::path& file) {
    std::error_code error;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
        if (error) {
            Log::Error("Cannot make the folder of the preference store {}: {}", file.string(),
                       error.message());
            return nullptr;
        }
    }
    auto backend = std::make_unique<SqlitePrefsBackend>(Key(), file);
    std::string reason;
    OpenResult result = backend->TryOpen(reason);
    if (result == OpenResult::Damaged) {
        // The handles must go before the rename, or the old connection would still be working on
        // the moved files.
        backend->CloseKeepingFiles();
        std::filesystem::path target;
        if (!MoveAside(file, target)) {
            return nullptr;
        }
        Log::Error("Preference store {} is damaged ({}); moved it to {} and started an empty store",
                   file.string(), reason, target.string());
        backend->m_wasReset = true;
        result = backend->TryOpen(reason);
    }
    if (result != OpenResult::Ok) {
        Log::Error("Cannot open the preference store {}: {}", file.string(), reason);
        return nullptr;
    }
    return backend;
}

SqlitePrefsBackend::~SqlitePrefsBackend() = default;

SqlitePrefsBackend::Statement SqlitePrefsBackend::Prepare(const char* sql, int& code,
                                                          unsigned flags) {
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v3(m_db.get(), sql, -1, flags, &statement, nullptr);
    return Statement(statement);
}

// Returns text whatever the column type, so a count arrives as "0" or "1", and an SQL NULL becomes
// an empty string. `code` ends as SQLITE_ROW on success, not SQLITE_OK.
std::optional<std::string> SqlitePrefsBackend::QueryFirst(const char* sql, int& code) {
    Statement statement = Prepare(sql, code);
    if (code != SQLITE_OK || (code = sqlite3_step(statement.get())) != SQLITE_ROW) {
        return std::nullopt;
    }
    const unsigned char* text = sqlite3_column_text(statement.get(), 0);
    return std::string(text ? reinterpret_cast<const char*>(text) : "");
}

SqlitePrefsBackend::OpenResult SqlitePrefsBackend::TryOpen(std::string& reason) {
    // Open may call this twice, so everything from a former try is dropped, statements before the
    // connection they belong to.
    m_upsert.reset();
    m_delete.reset();
    m_db.reset();
    m_loaded.clear();
    if (ExistsButUnreadable(m_file)) {
        reason = "the file cannot be read";
        return OpenResult::Damaged;
    }
    sqlite3* raw = nullptr;
    int code =
        sqlite3_open_v2(m_file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands out a handle even when opening fails; taking it before the check lets
    // it be closed and supplies the error text.
    m_db.reset(raw);
    auto fail = [&](int failedCode) {
        reason = m_db ? sqlite3_errmsg(m_db.get()) : sqlite3_errstr(failedCode);
        return IsDamage(failedCode) ? OpenResult::Damaged : OpenResult::Failed;
    };
    if (code != SQLITE_OK) {
        return fail(code);
    }
    sqlite3_extended_result_codes(m_db.get(), 1);
    sqlite3_busy_timeout(m_db.get(), kBusyTimeoutMs);

    // The integrity check reads every page, so damage anywhere is found now, not at a later save.
    std::optional<std::string> verdict = QueryFirst("PRAGMA integrity_check(1)", code);
    if (!verdict) {
        return fail(code);
    }
    if (*verdict != "ok") {
        reason = "integrity check: " + *verdict;
        return OpenResult::Damaged;
    }
    // A prefs table of some other shape is not a store this game wrote; found before anything
    // in the file is changed, so it is moved aside as it was.
    std::optional<std::string> tables =
        QueryFirst("SELECT count(*) FROM sqlite_master WHERE name = 'prefs'", code);
    if (!tables) {
        return fail(code);
    }
    if (*tables != "0") {
        // Preparing compiles the query against the schema without reading a row, so a missing
        // column shows here as an error.
        Statement probe = Prepare("SELECT key, kind, value FROM prefs", code);
        if (code != SQLITE_OK) {
            reason = sqlite3_errmsg(m_db.get());
            return OpenResult::Damaged;
        }
    }

    std::optional<std::string> mode = QueryFirst("PRAGMA journal_mode=WAL", code);
    if (!mode) {
        return fail(code);
    }
    if (*mode != "wal") {
        reason = "the store cannot use write-ahead logging";
        return OpenResult::Failed;
    }
    // In WAL mode FULL syncs the log at every commit, which is what lets a successful Commit
    // outlast a power loss.
    if (!Execute("PRAGMA synchronous=FULL") ||
        !Execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
                 "kind INTEGER NOT NULL, value) WITHOUT ROWID")) {
        return fail(sqlite3_extended_errcode(m_db.get()));
    }
    if ((code = LoadRows()) != SQLITE_DONE) {
        return fail(code);
    }
    m_upsert = Prepare(
        "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
        code, SQLITE_PREPARE_PERSISTENT);
    if (code != SQLITE_OK) {
        return fail(code);
    }
    m_delete = Prepare("DELETE FROM prefs WHERE key = ?1", code, SQLITE_PREPARE_PERSISTENT);
    if (code != SQLITE_OK) {
        return fail(code);
    }
    return OpenResult::Ok;
}

int SqlitePrefsBackend::LoadRows() {
    int code = SQLITE_OK;
    Statement select = Prepare("SELECT key, kind, value FROM prefs", code);
    if (code != SQLITE_OK) {
        return code;
    }
    sqlite3_stmt* row = select.get();
    while ((code = sqlite3_step(row)) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(row, 0);
        std::string key(keyText ? reinterpret_cast<const char*>(keyText) : "");
        int kind = sqlite3_column_int(row, 1);
        int type = sqlite3_column_type(row, 2);
        // A row counts only when `kind` and the column's real type agree. The byte count is passed
        // along so text containing zero characters is not cut short.
        if (kind == kKindString && type == SQLITE_TEXT) {
            m_loaded.emplace(key,
                             std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 2)),
                                         static_cast<std::size_t>(sqlite3_column_bytes(row, 2))));
            continue;
        }
        // Read as 64 bits so the range test means something: 3000000000 exceeds 2147483647 and is
        // skipped with a warning, where a 32-bit read would silently truncate it. The row stays in
        // the file.
        sqlite3_int64 number = sqlite3_column_int64(row, 2);
        if (kind == kKindInt && type == SQLITE_INTEGER &&
            number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max()) {
            m_loaded.emplace(key, static_cast<std::int32_t>(number));
            continue;
        }
        Log::Warning("Preference \"{}\" in {} holds no string or integer and is ignored", key,
                     m_file.string());
    }
    // Anything but SQLITE_DONE means the rows stopped early, so TryOpen refuses the store rather
    // than serve part of it.
    return code;
}

void SqlitePrefsBackend::CloseKeepingFiles() {
    if (m_db) {
        // A damaged store is moved aside as it is: no checkpoint into it, and its log stays.
        sqlite3_db_config(m_db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        int persist = 1;
        sqlite3_file_control(m_db.get(), "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
    }
    m_upsert.reset();
    m_delete.reset();
    m_db.reset();
}

bool SqlitePrefsBackend::Execute(const char* sql) {
    return sqlite3_exec(m_db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Runs inside Commit's transaction: returning false midway leaves the earlier changes for the
// caller to roll back.
bool SqlitePrefsBackend::Apply(const PrefChanges& changes) {
    if (changes.clearAll && !Execute("DELETE FROM prefs")) {
        return false;
    }
    for (const auto& [key, value] : changes.keys) {
        sqlite3_stmt* statement = value ? m_upsert.get() : m_delete.get();
        // Bindings outlive a reset, so both calls are needed to start afresh for each key.
        // SQLITE_STATIC makes SQLite keep only pointers, valid here because `changes` outlives the
        // step.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            if (const auto* text = std::get_if<std::string>(&*value)) {
                sqlite3_bind_int(statement, 2, kKindString);
                sqlite3_bind_text64(statement, 3, text->data(), text->size(), SQLITE_STATIC,
                                    SQLITE_UTF8);
            } else {
                sqlite3_bind_int(statement, 2, kKindInt);
                sqlite3_bind_int(statement, 3, std::get<std::int32_t>(*value));
            }
        }
        int code = sqlite3_step(statement);
        sqlite3_reset(statement);
        if (code != SQLITE_DONE) {
            return false;
        }
    }
    return true;
}

bool SqlitePrefsBackend::Commit(const PrefChanges& changes) {
    if (changes.Empty()) {
        return true;
    }
    // IMMEDIATE takes the write lock at the start, so another writer is met, after the busy wait,
    // before any row is changed.
    if (Execute("BEGIN IMMEDIATE") && Apply(changes) && Execute("COMMIT")) {
        return true;
    }
    // Copied first because ROLLBACK would overwrite the message. Autocommit is 0 only while a
    // transaction is open, so a failed BEGIN, or an error after which SQLite rolled back itself,
    // skips the ROLLBACK.
    std::string reason = sqlite3_errmsg(m_db.get());
    if (sqlite3_get_autocommit(m_db.get()) == 0 && !Execute("ROLLBACK")) {
        Log::Error("Rolling back the preference store {} failed: {}", m_file.string(),
                   sqlite3_errmsg(m_db.get()));
    }
    Log::Error("Saving preferences to {} failed: {}; the last save is kept", m_file.string(),
               reason);
    return false;
}

}  // namespace engine
