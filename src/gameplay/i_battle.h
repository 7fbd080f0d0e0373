#pragma once

class CBackgroundGame;
class CCharacterMatrix;

// The battle as its items and its obstacle see it. The play controller owns both, so it
// outlives them; they ask it for the grid on every use, since the battle drops the grid before
// it disposes them.
class IBattle {
public:
    IBattle() = default;
    virtual ~IBattle() = default;
    IBattle(const IBattle&) = delete;
    IBattle& operator=(const IBattle&) = delete;

    // A state manager exists and its state is Playing.
    [[nodiscard]] virtual bool IsPlaying() const = 0;
    // Seconds left on the stage's clock (fTimeLeft).
    [[nodiscard]] virtual float TimeLeft() const = 0;
    // Computes the end-of-stage points and enters Win.
    virtual void WinBattle() = 0;
    // The battle's grid; null before it is made and once it is dropped. For the current call
    // only.
    [[nodiscard]] virtual CCharacterMatrix* characterMatrix() const = 0;
    // The screen "Panel_Background_Game", or null when it is not there. For the current call
    // only.
    [[nodiscard]] virtual CBackgroundGame* BackgroundScreen() const = 0;
};
