/*
 * Plays the banner's sound and, for a cleared stage, times the win count on game time. The type is
 * read once in Open, so SetType has to come first; Close ends the count without raising
 * OnCompleted.
 */
#include "screens/time_up_mediator.h"

#include "engine/core/time.h"
#include "services/sound_manager.h"

namespace {

constexpr int kSoundTimeUp = 16;

}  // namespace

CTimeUpMediator::CTimeUpMediator() {
    m_sPanelName = "Panel_TimeUp";
    m_eMediatorLayer = eMediatorLayer::Layer2;
}

void CTimeUpMediator::Open() {
    BaseMediator::Open();
    CSoundManager::Instance().PlaySound(kSoundTimeUp);
    m_bCounting = m_eTimeUpType == eTimeUpType::GameClear;
    m_fCountStart = engine::Time::GameTime();
}

void CTimeUpMediator::Close() {
    BaseMediator::Close();
    m_bCounting = false;
}

void CTimeUpMediator::Update() {
    BaseMediator::Update();
    if (m_bCounting && engine::Time::GameTime() - m_fCountStart >= WIN_COUNT_SECONDS) {
        // Cleared before the event, so OnCompleted is raised once per opening.
        m_bCounting = false;
        OnCompleted.Invoke();
    }
}
