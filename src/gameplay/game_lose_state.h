#pragma once

#include "gameplay/game_play_base_state.h"
#include "screens/continue_mediator.h"
#include "screens/game_over_mediator.h"
#include "screens/time_up_mediator.h"
#include "ui/base_mediator.h"

#include <memory>

// Time ran out: the time-up banner, then the continue offer (once per battle), then game over.
class CGameLoseState : public CGamePlayBaseState {
public:
    enum class eState { ShowTimeUp = 0, ShowContinue = 1, ShowGameOver = 2 };

    // How long the banner shows before the continue offer: strictly more than this.
    static constexpr float TIME_UP_SECONDS = 1.0f;

    // Makes and preloads the game-over and continue screens.
    CGameLoseState();
    ~CGameLoseState() override;

    void Dispose() override;
    void Enter(const Args& args) override;
    void Update() override;
    void Exit() override;

    // The player gives up: the score is 0 and the game-over screen opens.
    void OnExitClick();

    [[nodiscard]] eState SubState() const { return m_eState; }
    // Null once disposed; for the current call only.
    [[nodiscard]] CContinueMediator* ContinueMediator() const { return m_ContinueMediator.get(); }
    [[nodiscard]] CGameOverMediator* GameOverMediator() const { return m_GameOVerMediator.get(); }

private:
    void ChangeState(eState state);
    void OnViewAds();
    void OnContinueBattle(int sec);
    void Unsubscribe();

    std::unique_ptr<CGameOverMediator> m_GameOVerMediator;
    MediatorRef<CTimeUpMediator> m_TimeUpMediator;
    std::unique_ptr<CContinueMediator> m_ContinueMediator;
    eState m_eState = eState::ShowTimeUp;
    float m_fLastTime = 0;
};
