#pragma once

#include "gameplay/game_play_base_state.h"
#include "screens/game_clear_mediator.h"
#include "screens/time_up_mediator.h"
#include "ui/base_mediator.h"

#include <memory>

// A cleared stage: 2.5 s later the time-up screen counts the time into the score; 1 s after the
// count the clear screen opens with the total and the next stage is unlocked.
class CGameWinState : public CGamePlayBaseState {
public:
    enum class eState { None = 0, ShowTimeUp = 1, ShowGameClear = 2 };

    // Between the count's end and the clear screen.
    static constexpr float CLEAR_DELAY = 1.0f;

    // Makes and preloads the clear screen.
    CGameWinState();
    ~CGameWinState() override;

    void Dispose() override;
    void Enter(const Args& args) override;
    void Update() override {}
    void Exit() override;

    void OnTimeUpFinished();

    [[nodiscard]] eState SubState() const { return m_eState; }
    // Null once disposed; for the current call only.
    [[nodiscard]] CGameClearMediator* ClearMediator() const { return m_ClearMediator.get(); }

private:
    void ChangeState(eState state);
    // Runs `step` later, unless the state has been left meanwhile.
    void Later(float seconds, void (CGameWinState::*step)());
    void ShowTimeUp() { ChangeState(eState::ShowTimeUp); }
    void ShowGameClear() { ChangeState(eState::ShowGameClear); }
    void UnlockNextStage() const;
    void UnsubscribeTimeUp();

    std::unique_ptr<CGameClearMediator> m_ClearMediator;
    MediatorRef<CTimeUpMediator> m_TimeUpMediator;
    eState m_eState = eState::None;
    float m_fLastTime = 0;
    unsigned int m_iEntry = 0;
};
