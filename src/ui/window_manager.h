#pragma once

#include "core/singleton.h"

// The three dialogs every scene shares (mini loading, message, network error). For now there are
// no dialogs: Preload loads nothing and Dispose releases nothing.
class CWindowManager : public Singleton<CWindowManager> {
public:
    void Preload() {}
    void Dispose() {}
};
