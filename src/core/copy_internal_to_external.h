#pragma once

#include "engine/core/event.h"

// Copying the packaged resources to the writable folder. The desktop reads them where they
// are packaged, so there is nothing to copy and the copy completes at once.
class CopyInternalToExternal {
public:
    engine::Event<> OnCopyCompleted;

    // Raises OnCopyCompleted.
    void DoCopy();
    // Whether the preference "Resources_Copied" holds 1.
    [[nodiscard]] bool IsCopied() const;
    void Dispose();
};
