/*
 * Serves preferences from one process-wide store: reads go to a full copy in memory, while writes
 * change that copy and also note the change in a pending batch that Save hands to the backend.
 * Every way of opening or closing goes through Reset, which replaces copy, batch and backend
 * together so they never mix two stores. When the file cannot be opened, a memory backend stands
 * in, and a stored reason makes Save refuse.
 */
#include "engine/store/player_prefs.h"

#include "engine/log/log.h"
#include "engine/platform/user_paths.h"
#include "engine/store/sqlite_prefs_backend.h"

#include <utility>

namespace engine {

namespace {

struct Store {
    std::unique_ptr<PrefsBackend> backend = std::make_unique<MemoryPrefsBackend>();
    PrefMap values;
    PrefChanges pending;
    // Why nothing can be saved this run; empty when saving works.
    std::string unavailable;
};

Store& TheStore() {
    static Store store;
    return store;
}

// Loads from the new backend before moving it, since the pointer is null afterwards. Assigning
// `unavailable` each time, empty by default, lifts an earlier refusal to save.
void Reset(std::unique_ptr<PrefsBackend> backend, std::string unavailable = {}) {
    Store& store = TheStore();
    store.values = backend->Load();
    store.pending = {};
    store.backend = std::move(backend);
    store.unavailable = std::move(unavailable);
}

void Set(std::string_view key, PrefValue value) {
    Store& store = TheStore();
    store.values.insert_or_assign(std::string(key), value);
    store.pending.keys.insert_or_assign(std::string(key), std::move(value));
}

const PrefValue* Find(std::string_view key) {
    const PrefMap& values = TheStore().values;
    auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

}  // namespace

bool PlayerPrefs::OpenDefault() {
    std::filesystem::path home = UserPaths::DataHome();
    if (home.empty()) {
        Reset(std::make_unique<MemoryPrefsBackend>(), "the user has no data folder");
        return false;
    }
    return Open(home / "prefs.db");
}

bool PlayerPrefs::Open(const std::filesystem::path& file) {
    std::unique_ptr<SqlitePrefsBackend> backend = SqlitePrefsBackend::Open(file);
    if (!backend) {
        Log::Error("Preferences are kept in memory only this run");
        Reset(std::make_unique<MemoryPrefsBackend>(), file.string() + " could not be opened");
        return false;
    }
    Reset(std::move(backend));
    return true;
}

void PlayerPrefs::Use(std::unique_ptr<PrefsBackend> backend) {
    Reset(std::move(backend));
}

MemoryPrefsBackend& PlayerPrefs::UseInMemory(PrefMap saved) {
    auto backend = std::make_unique<MemoryPrefsBackend>(std::move(saved));
    // The reference is taken before ownership moves to the store; the object itself stays at the
    // same address.
    MemoryPrefsBackend& memory = *backend;
    Reset(std::move(backend));
    return memory;
}

void PlayerPrefs::Close() {
    Reset(std::make_unique<MemoryPrefsBackend>());
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const PrefValue* value = Find(key);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    const PrefValue* value = Find(key);
    const auto* number = value ? std::get_if<std::int32_t>(value) : nullptr;
    return number ? *number : defaultValue;
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& store = TheStore();
    if (auto found = store.values.find(key); found != store.values.end()) {
        store.values.erase(found);
    }
    // Noted even when the key is not in `values`, and it replaces a pending set of the same key,
    // so only the latest change to a key is committed.
    store.pending.keys.insert_or_assign(std::string(key), std::nullopt);
}

void PlayerPrefs::DeleteAll() {
    Store& store = TheStore();
    store.values.clear();
    // Earlier pending keys are moot once everything goes; keys set after this join the batch and
    // are applied after the wipe.
    store.pending.keys.clear();
    store.pending.clearAll = true;
}

bool PlayerPrefs::Save() {
    Store& store = TheStore();
    if (!store.unavailable.empty()) {
        Log::Error("Preferences cannot be saved this run: {}", store.unavailable);
        return false;
    }
    if (!store.backend->Commit(store.pending)) {
        return false;
    }
    store.pending = {};
    return true;
}

bool PlayerPrefs::StoreWasReset() {
    return TheStore().backend->WasReset();
}

}  // namespace engine
