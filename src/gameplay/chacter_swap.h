#pragma once

#include "engine/event/guard.h"

class CCharacter;

// Two characters that change places with a card flip, 1 s in all on the unscaled clock (a pause
// does not stop it): they exchange positions and pictures at once, so nothing seems to move,
// turn edge-on, take back their own pictures and turn face-on again. Only positions, pictures
// and rotations change; states, types, cells and groups stay.
class ChacterSwap : public engine::Guarded {
public:
    enum class eState {
        None = 0,
        ChangePos = 1,
        Rotate90 = 2,
        ChangeImage = 3,
        Revert = 4,
        Done = 5,
    };

    static constexpr float kTurnTime = 0.5f;

    ChacterSwap(CCharacter& char1, CCharacter& char2);

    // Starts the flip.
    void Swap();
    void ChangeState(eState state);

    [[nodiscard]] eState State() const { return m_eState; }
    // Null once the character is gone. For the current call only.
    [[nodiscard]] CCharacter* Char1() const { return m_Char1.Get(); }
    [[nodiscard]] CCharacter* Char2() const { return m_Char2.Get(); }

private:
    // A character kept for the flip, read as null once it is gone.
    class Kept {
    public:
        explicit Kept(CCharacter& c);
        [[nodiscard]] CCharacter* Get() const { return m_Alive ? m_pCharacter : nullptr; }

    private:
        CCharacter* m_pCharacter;
        engine::Guarded::Weak m_Alive;
    };

    // Both characters turn by `degrees` about their vertical axis; `next` follows the second.
    void Turn(float degrees, eState next);

    Kept m_Char1;
    Kept m_Char2;
    eState m_eState = eState::None;
    int m_iTurning = 0;
};
