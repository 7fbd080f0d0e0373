#pragma once

#include "gameplay/character_state.h"

// Drawn grey. Nothing in the game enters it: the grey cloud greys the grid through the materials.
class CGrayScaleState : public CCharacterState {
public:
    using CCharacterState::CCharacterState;

    void Enter(const std::vector<std::any>& args) override;
};
