#pragma once

#include "gameplay/e_game_state.h"
#include "gameplay/game_play_base_state.h"
#include "gameplay/game_state_set.h"

#include <map>

// The state machine of one battle. The map only refers to the set's states.
class CGameStateManager {
public:
    CGameStateManager();
    virtual ~CGameStateManager() = default;
    CGameStateManager(const CGameStateManager&) = delete;
    CGameStateManager& operator=(const CGameStateManager&) = delete;

    // Back to None without leaving the current state; every state is disposed and forgotten.
    virtual void Dispose();
    virtual void Update();
    // Leaves the current state (even for the same state), then enters the new one.
    virtual void ChangeState(eGameState newState, const CGamePlayBaseState::Args& args = {});

    [[nodiscard]] eGameState eState() const { return m_eCurSate; }
    [[nodiscard]] const GameStateSet& States() const { return m_GameStateSet; }

private:
    eGameState m_eCurSate = eGameState::None;
    GameStateSet m_GameStateSet;
    std::map<eGameState, CGamePlayBaseState*> m_theFSM;
};
