/*
 * Applies a batch of changes to a map in memory, all or nothing: the failure switch is tested
 * before m_saved is touched, and the wipe precedes the keys so newer values survive.
 */
#include "engine/store/memory_prefs_backend.h"

#include "engine/log/log.h"

namespace engine {

bool MemoryPrefsBackend::Commit(const PrefChanges& changes) {
    if (m_failing) {
        Log::Error("Saving preferences failed: the store refuses writes; the last save is kept");
        return false;
    }
    if (changes.clearAll) {
        m_saved.clear();
    }
    for (const auto& [key, value] : changes.keys) {
        if (value) {
            m_saved.insert_or_assign(key, *value);
        } else if (auto found = m_saved.find(key); found != m_saved.end()) {
            m_saved.erase(found);
        }
    }
    return true;
}

}  // namespace engine
