#pragma once

#include "core/singleton.h"

// The connectivity check before online actions. For now it holds only its state: the per-frame
// step checks nothing and no dialog is shown.
class CInternetChecker : public Singleton<CInternetChecker> {
public:
    enum class eStatus { None = 0, Connected = 1, DisConnected = 2, ShowLoading = 3 };

    // The per-frame check is running.
    bool bBeginCheck = false;
    eStatus eInternetStatus = eStatus::None;
    float m_fLastTimeCheckInternet = 0.0f;

    // Status None, last check now (game time), the per-frame check off.
    void Init();
    void UpdateStatus() {}
};
