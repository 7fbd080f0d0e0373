/*
 * Connects each battle phase to its state object and passes updates and changes on to it. The map
 * holds plain pointers into m_GameStateSet, which must be initialised first and keeps ownership.
 */
#include "gameplay/game_state_manager.h"

CGameStateManager::CGameStateManager()
    : m_theFSM{{eGameState::Begin, m_GameStateSet.beginState.get()},
               {eGameState::Playing, m_GameStateSet.playingState.get()},
               {eGameState::Pause, m_GameStateSet.pauseState.get()},
               {eGameState::Win, m_GameStateSet.winState.get()},
               {eGameState::Lose, m_GameStateSet.loseState.get()}} {}

void CGameStateManager::Dispose() {
    m_eCurSate = eGameState::None;
    for (auto& [state, fsm] : m_theFSM) {
        fsm->Dispose();
    }
    m_theFSM.clear();
}

void CGameStateManager::Update() {
    if (m_eCurSate == eGameState::None) {
        return;
    }
    if (auto it = m_theFSM.find(m_eCurSate); it != m_theFSM.end()) {
        it->second->Update();
    }
}

// Unlike CFSMMotion, asking for the current state again runs its Exit and then its Enter.
void CGameStateManager::ChangeState(eGameState newState, const CGamePlayBaseState::Args& args) {
    if (m_eCurSate != eGameState::None) {
        if (auto it = m_theFSM.find(m_eCurSate); it != m_theFSM.end()) {
            it->second->Exit();
        }
    }
    // Set before Enter, so code called from there already sees the new phase.
    m_eCurSate = newState;
    if (auto it = m_theFSM.find(newState); it != m_theFSM.end()) {
        it->second->Enter(args);
    }
}
