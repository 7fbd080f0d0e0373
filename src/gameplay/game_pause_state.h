#pragma once

#include "gameplay/game_play_base_state.h"

// A pause stops game time, frame time, physics steps and scaled tweens through the time scale.
class CGamePauseState : public CGamePlayBaseState {
public:
    void Dispose() override;
    void Enter(const Args& args) override;
    void Update() override {}
    void Exit() override;
};
