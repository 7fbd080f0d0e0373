#pragma once

#include "gameplay/character_state.h"

// The state of the doubting god reviving the character; it animates nothing yet.
class CZeusState : public CCharacterState {
public:
    using CCharacterState::CCharacterState;
};
