#pragma once

#include "gameplay/character_state.h"

// Standing in the grid. A character that returns to idle while the grid is grey turns grey too.
class CIdleState : public CCharacterState {
public:
    using CCharacterState::CCharacterState;

    void Enter(const std::vector<std::any>& args) override;
};
