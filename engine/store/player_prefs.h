#pragma once

#include "engine/store/memory_prefs_backend.h"
#include "engine/store/prefs_backend.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The game's persistent key-value store of strings and integers. Reads see every set at once;
// Save writes all changes made since the last save as one transaction. Until a file is opened the
// store lives in memory only, so headless runs and tests never touch the user's data.
// Main thread only.
class PlayerPrefs {
public:
    // The store "prefs.db" in the user's data home. False (logged) when it cannot be opened; the
    // run then goes on in memory and every Save answers false.
    static bool OpenDefault();
    static bool Open(const std::filesystem::path& file);
    // Serves from `backend`'s saved entries; unsaved changes of the previous backend are dropped.
    static void Use(std::unique_ptr<PrefsBackend> backend);
    // A fresh in-memory backend holding `saved`, for tests: the answer stays valid until the next
    // Open, Use, UseInMemory or Close.
    static MemoryPrefsBackend& UseInMemory(PrefMap saved = {});
    // Back to an empty in-memory store; unsaved changes are dropped.
    static void Close();

    static void SetString(std::string_view key, std::string_view value);
    // `defaultValue` also when the key holds an integer.
    [[nodiscard]] static std::string GetString(std::string_view key,
                                               std::string_view defaultValue = {});
    static void SetInt(std::string_view key, std::int32_t value);
    // `defaultValue` also when the key holds a string.
    [[nodiscard]] static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    [[nodiscard]] static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Commits every change since the last successful save at once. On failure (logged) the last
    // save stays as it was on disk and the changes stay pending for the next Save.
    static bool Save();
    // True when the opened store was found damaged, moved aside and started empty.
    [[nodiscard]] static bool StoreWasReset();
};

}  // namespace engine
