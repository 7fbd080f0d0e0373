/*
 * UpdateFile only raises the completion event, and Dispose does nothing.
 */
#include "core/update_file_to_external.h"

void UpdateFileToExternal::UpdateFile() {
    OnUpdateFileComplete.Invoke();
}

void UpdateFileToExternal::Dispose() {}
