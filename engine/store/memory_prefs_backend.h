#pragma once

#include "engine/store/prefs_backend.h"

namespace engine {

// Keeps the saved entries in memory: the store of headless tests, and of a run that never opened
// a file. It can be told to fail its commits, as a full disk would.
class MemoryPrefsBackend final : public PrefsBackend {
public:
    MemoryPrefsBackend() = default;
    explicit MemoryPrefsBackend(PrefMap saved) : m_saved(std::move(saved)) {}

    [[nodiscard]] PrefMap Load() const override { return m_saved; }
    [[nodiscard]] bool Commit(const PrefChanges& changes) override;

    // What the last successful commit left, as a file would hold it.
    [[nodiscard]] const PrefMap& Saved() const { return m_saved; }
    void SetFailing(bool failing) { m_failing = failing; }

private:
    PrefMap m_saved;
    bool m_failing = false;
};

}  // namespace engine
