#pragma once

#include "gameplay/character_state.h"

// The state of the colour glass marking the character's type; it animates nothing yet.
class CColorGlassState : public CCharacterState {
public:
    using CCharacterState::CCharacterState;
};
