#pragma once

#include "core/loading_base.h"

// The batch of the start-up files.
class ClientInitLoading : public LoadingBase {
public:
    // Opens the batch with at most 8 loads at once on the live loading manager.
    void StartLoading();
    void EndLoading();
};
