#pragma once

#include "engine/core/event.h"

// The download of the configuration, stage and character tables and their pictures from the
// data server. For now it downloads nothing: StartLoadFiles reports the download done at once.
class CServerFileManager {
public:
    // Raised once everything has been fetched.
    engine::Event<> OnLoadDone;

    void StartLoadFiles() { OnLoadDone.Invoke(); }
    void Dispose() {}
};
