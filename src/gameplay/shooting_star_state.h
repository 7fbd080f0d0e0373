#pragma once

#include "gameplay/character_state.h"

// The state of a shooting star hitting the character; it animates nothing yet.
class CShootingStarState : public CCharacterState {
public:
    using CCharacterState::CCharacterState;
};
