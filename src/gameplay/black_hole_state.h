#pragma once

#include "gameplay/character_state.h"

// The state of the black hole swallowing the character's type; it animates nothing yet.
class CBlackHoleState : public CCharacterState {
public:
    using CCharacterState::CCharacterState;
};
