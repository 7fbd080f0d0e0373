/*
 * Steps through three digits on game time, then hides them and goes idle. BeginCountdown sets the
 * pace and starts the state; Update adds frame time only while the panel is open and moves on when
 * one step has passed.
 */
#include "screens/countdown_mediator.h"

#include "engine/core/time.h"
#include "services/sound_manager.h"

namespace {

constexpr int kSoundCount = 3;
constexpr int kSoundEnd = 4;

}  // namespace

CCountdownMediator::CCountdownMediator() {
    m_eMediatorLayer = eMediatorLayer::Layer2;
    m_sPanelName = "Panel_Countdown";
}

void CCountdownMediator::InitComponent() {
    BaseMediator::InitComponent();
    SetCountText(0);
    m_fTotalTime = 0;
    m_iCount = 0;
}

void CCountdownMediator::BeginCountdown(float time) {
    m_fTime = time;
    // Steps per second: a time of 1.5 gives a scale of 2, and Update waits 1 / 2 = 0.5 s for each
    // digit.
    m_iTimeScale = 3.0f / time;
    CSoundManager::Instance().PlaySound(kSoundCount);
    m_eCountdownState = eStateCountdown::Countdown;
}

void CCountdownMediator::Update() {
    BaseMediator::Update();
    if (State() != eBaseMediatorState::Open || m_eCountdownState != eStateCountdown::Countdown) {
        return;
    }
    m_fTotalTime += engine::Time::DeltaTime();
    if (m_fTotalTime < 1.0f / m_iTimeScale) {
        return;
    }
    if (m_iCount < LAST_COUNT) {
        ++m_iCount;
        SetCountText(m_iCount);
        CSoundManager::Instance().PlaySound(kSoundCount);
    } else {
        m_bDigitsShown = false;
        m_eCountdownState = eStateCountdown::Idle;
        CSoundManager::Instance().PlaySound(kSoundEnd);
    }
    m_fTotalTime = 0;
}
