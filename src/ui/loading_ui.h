#pragma once

#include "core/singleton.h"

// The full-screen loading screen. For now it has no panel: it only knows whether it is open.
class LoadingUI : public Singleton<LoadingUI> {
public:
    void Open() { m_bOpen = true; }
    void Close() { m_bOpen = false; }
    [[nodiscard]] bool IsOpen() const { return m_bOpen; }

private:
    bool m_bOpen = false;
};
