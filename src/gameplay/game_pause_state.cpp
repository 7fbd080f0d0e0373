/*
 * Holds the time scale at 0 during a pause; Dispose restores it too, because ExitBattle skips
 * Exit.
 */
#include "gameplay/game_pause_state.h"

#include "engine/core/time.h"

void CGamePauseState::Dispose() {
    engine::Time::SetTimeScale(1);
}

void CGamePauseState::Enter(const Args& /*args*/) {
    engine::Time::SetTimeScale(0);
}

void CGamePauseState::Exit() {
    engine::Time::SetTimeScale(1);
}
