#pragma once

#include "gameplay/battle_harness.h"
#include "gameplay/e_game_state.h"

#include <vector>

class CCharacter;

// Plays a battle: taps every character of one type, type after type (a half-done type first),
// aiming at where each character stands at the moment of the tap. It can be made to err and to
// dawdle; its chances come from engine::Random, so the harness's seed replays a battle exactly.
class CBattleBot {
public:
    struct Options {
        // The chance, per tap while a type is half done and another type is in sight, that the
        // tap goes to a character of another type instead (a mistake). From 0 to 1.
        float fMistakeRate = 0;
        // Game seconds from the start of play, and from each press, to the next press. A tap
        // takes two frames, so anything shorter than that taps every other frame.
        float fReactionTime = 0;
    };

    explicit CBattleBot(CBattleHarness& harness) : CBattleBot(harness, Options{}) {}
    CBattleBot(CBattleHarness& harness, Options options);

    // Taps until the battle is over or `maxFrames` frames have run (the countdown included);
    // answers the state then: Win, Lose, or the state it was still in.
    eGameState Play(int maxFrames);
    // Play, true when it ends in a win.
    bool PlayToWin(int maxFrames) { return Play(maxFrames) == eGameState::Win; }
    // The character the next right tap goes to, or null; for the current call only.
    [[nodiscard]] static CCharacter* NextTarget();

    [[nodiscard]] int Taps() const { return static_cast<int>(m_TappedCells.size()); }
    // Taps the bot meant as mistakes.
    [[nodiscard]] int Mistakes() const { return m_iMistakes; }
    // The cell of every tap, in order.
    [[nodiscard]] const std::vector<int>& TappedCells() const { return m_TappedCells; }

private:
    // A character of a type other than the half-done one, when the chance says so; else null.
    [[nodiscard]] CCharacter* MistakeTarget() const;

    CBattleHarness& m_Harness;
    Options m_Options;
    bool m_bPlayed = false;
    // Game time the next press is due at, once play has begun.
    float m_fNextTapAt = 0;
    int m_iMistakes = 0;
    std::vector<int> m_TappedCells;
};
