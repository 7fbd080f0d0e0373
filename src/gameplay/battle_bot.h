#pragma once

#include "data/e_item_kind.h"
#include "gameplay/battle_harness.h"
#include "gameplay/e_game_state.h"
#include "gameplay/shooting_star_entity.h"

#include <cstddef>
#include <vector>

class CCharacter;

// Plays a battle: taps every character of one type, type after type (a half-done type first),
// aiming at where each character stands at the moment of the tap. It can be made to err and to
// dawdle; its chances come from engine::Random, so the harness's seed replays a battle exactly.
class CBattleBot {
public:
    // An item the bot uses once, `fAt` game seconds after the start of play or later.
    struct ItemUse {
        float fAt = 0;
        eItemKind kind = eItemKind::ShootingStar;
    };
    // The longest an item works after its use: a shooting star's flight and fade (a black
    // hole is done sooner).
    static constexpr float kItemSettleTime =
        CShootingStarEntity::kMoveTime + CShootingStarEntity::kFadeTime;

    struct Options {
        // The chance, per tap while a type is half done and another type is in sight, that the
        // tap goes to a character of another type instead (a mistake). From 0 to 1.
        float fMistakeRate = 0;
        // Game seconds from the start of play, and from each press, to the next press. A tap
        // takes two frames, so anything shorter than that taps every other frame.
        float fReactionTime = 0;
        // Each is used through CGamePlayController::UseItem once it is due and no type is half
        // done (an item finishing the half-done type would make the next tap a mistake), and
        // only once, used or refused. The next press waits kItemSettleTime after it, so no
        // type is begun that the item may still finish.
        std::vector<ItemUse> items{};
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
    // The items UseItem took, in order (refused ones are left out).
    [[nodiscard]] const std::vector<eItemKind>& ItemsUsed() const { return m_ItemsUsed; }

private:
    // A character of a type other than the half-done one, when the chance says so; else null.
    [[nodiscard]] CCharacter* MistakeTarget() const;
    // Uses the next item when it is due; true when one was tried.
    bool UseDueItem(float now);

    CBattleHarness& m_Harness;
    Options m_Options;
    bool m_bPlayed = false;
    // Game time the next press is due at, once play has begun.
    float m_fNextTapAt = 0;
    // Game time play began at; the items' times count from it.
    float m_fPlayStart = 0;
    std::size_t m_iNextItem = 0;
    std::vector<eItemKind> m_ItemsUsed;
    int m_iMistakes = 0;
    std::vector<int> m_TappedCells;
};
