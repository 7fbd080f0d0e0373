#pragma once

#include "engine/core/event.h"

// Updating the resources in the writable folder. The desktop reads the packaged resources
// directly, so there is nothing to update and the update completes at once.
class UpdateFileToExternal {
public:
    engine::Event<> OnUpdateFileComplete;

    // Raises OnUpdateFileComplete.
    void UpdateFile();
    void Dispose();
};
