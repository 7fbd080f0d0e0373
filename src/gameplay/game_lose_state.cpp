/*
 * Leads the player from the time-up banner to the continue offer and on to game over. Update times
 * only the banner; after that the events of the continue screen drive the steps. The continue and
 * game-over screens are owned here from construction to Dispose, while the banner belongs to the
 * UI and is looked up on each entry.
 */
#include "gameplay/game_lose_state.h"

#include "engine/core/time.h"
#include "gameplay/game_play_controller.h"
#include "gameplay/score_logic.h"
#include "ui/ui_manager.h"

CGameLoseState::CGameLoseState()
    : m_GameOVerMediator(std::make_unique<CGameOverMediator>()),
      m_ContinueMediator(std::make_unique<CContinueMediator>()) {
    m_GameOVerMediator->PreloadUI();
    m_ContinueMediator->PreloadUI();
    // Subscribed once for the life of the screen, not per entry, so Exit leaves these handlers in
    // place.
    m_ContinueMediator->OnExitClick.Add(this, &CGameLoseState::OnExitClick);
    m_ContinueMediator->OnViewAds.Add(this, &CGameLoseState::OnViewAds);
    m_ContinueMediator->OnContinueBattle.Add(this, &CGameLoseState::OnContinueBattle);
}

CGameLoseState::~CGameLoseState() {
    // Covers destruction without a Dispose. After Dispose the screen pointer is null and this does
    // nothing.
    Unsubscribe();
}

void CGameLoseState::Unsubscribe() {
    if (m_ContinueMediator) {
        m_ContinueMediator->OnExitClick.Remove(this, &CGameLoseState::OnExitClick);
        m_ContinueMediator->OnViewAds.Remove(this, &CGameLoseState::OnViewAds);
        m_ContinueMediator->OnContinueBattle.Remove(this, &CGameLoseState::OnContinueBattle);
    }
}

void CGameLoseState::Dispose() {
    // Must come before the reset below, because the handlers are removed through
    // m_ContinueMediator.
    Unsubscribe();
    if (m_GameOVerMediator) {
        m_GameOVerMediator->DestroyAll();
        m_GameOVerMediator.reset();
    }
    if (m_ContinueMediator) {
        m_ContinueMediator->DestroyAll();
        m_ContinueMediator.reset();
    }
}

void CGameLoseState::Enter(const Args& /*args*/) {
    UIManager* ui = UIManager::Current();
    // Without a UI or this panel the reference is empty; the steps still run on time, just without
    // a banner.
    m_TimeUpMediator = MediatorRef<CTimeUpMediator>(
        ui ? dynamic_cast<CTimeUpMediator*>(ui->GetMediator("Panel_TimeUp")) : nullptr);
    ChangeState(eState::ShowTimeUp);
}

void CGameLoseState::Update() {
    // The later steps have no time limit and wait for an event from the continue screen.
    if (m_eState == eState::ShowTimeUp &&
        engine::Time::GameTime() - m_fLastTime > TIME_UP_SECONDS) {
        ChangeState(eState::ShowContinue);
    }
}

void CGameLoseState::Exit() {
    // Closes all three screens whatever the step, since a continue can leave this state while the
    // offer is open.
    if (CTimeUpMediator* timeUp = m_TimeUpMediator.Get()) {
        timeUp->Close();
    }
    if (m_ContinueMediator) {
        m_ContinueMediator->Close();
    }
    if (m_GameOVerMediator) {
        m_GameOVerMediator->Close();
    }
}

void CGameLoseState::ChangeState(eState state) {
    m_eState = state;
    m_fLastTime = engine::Time::GameTime();
    switch (state) {
        case eState::ShowTimeUp:
            if (CTimeUpMediator* timeUp = m_TimeUpMediator.Get()) {
                timeUp->SetType(CTimeUpMediator::eTimeUpType::GameOver);
                timeUp->Open();
            }
            break;
        case eState::ShowContinue:
            if (CTimeUpMediator* timeUp = m_TimeUpMediator.Get()) {
                timeUp->Close();
            }
            // The flag stays set from OnViewAds until the next BeginBattle, so a second loss in
            // the same battle goes straight to game over. OnExitClick calls ChangeState again from
            // inside this call; nothing after it touches m_eState, so ShowGameOver stands.
            if (CGamePlayController::Instance().bViewAds) {
                OnExitClick();
            } else if (m_ContinueMediator) {
                m_ContinueMediator->Open();
            }
            break;
        case eState::ShowGameOver:
            if (m_ContinueMediator) {
                m_ContinueMediator->Close();
            }
            if (m_GameOVerMediator) {
                m_GameOVerMediator->Open();
            }
            break;
    }
}

void CGameLoseState::OnExitClick() {
    // Reset before the game-over screen opens, and before ExitBattle reads the score to store it.
    CScoreLogic::Instance().ResetScore();
    ChangeState(eState::ShowGameOver);
}

void CGameLoseState::OnViewAds() {
    CGamePlayController::Instance().bViewAds = true;
}

void CGameLoseState::OnContinueBattle(int sec) {
    // Changes the battle to Playing, which runs this state's Exit and so closes the screens.
    CGamePlayController::Instance().ContinueBattle(sec);
}
