/*
 * Puts the connectivity state back to its start values, so Init can be repeated.
 */
#include "services/internet_checker.h"

#include "engine/core/time.h"

void CInternetChecker::Init() {
    eInternetStatus = eStatus::None;
    m_fLastTimeCheckInternet = engine::Time::GameTime();
    bBeginCheck = false;
}
