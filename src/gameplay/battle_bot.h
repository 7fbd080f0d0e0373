#pragma once

#include "gameplay/battle_harness.h"

class CCharacter;

// Plays a battle to a win: taps every character of one type, type after type (a half-done type
// first), aiming at where each character stands at the moment of the tap.
class CBattleBot {
public:
    explicit CBattleBot(CBattleHarness& harness) : m_Harness(harness) {}

    // Waits for play, then taps until the battle is won; false when it is not won within
    // `maxFrames` frames (lost, or still going).
    bool PlayToWin(int maxFrames);
    // The character the next tap goes to, or null; for the current call only.
    [[nodiscard]] static CCharacter* NextTarget();

    [[nodiscard]] int Taps() const { return m_iTaps; }

private:
    CBattleHarness& m_Harness;
    int m_iTaps = 0;
};
