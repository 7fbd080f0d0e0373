/*
 * Completes the copy by raising the event inside DoCopy, so listeners must subscribe before
 * calling it.
 */
#include "core/copy_internal_to_external.h"

#include "core/player_pref_name.h"
#include "engine/store/player_prefs.h"

void CopyInternalToExternal::DoCopy() {
    OnCopyCompleted.Invoke();
}

bool CopyInternalToExternal::IsCopied() const {
    return engine::PlayerPrefs::GetInt(PlayerPrefName::RESOURCES_COPIED) == 1;
}

void CopyInternalToExternal::Dispose() {}
