#pragma once

// What a character is doing; each value has one state object in the character's state machine.
enum class eCharacterState {
    None = 0,
    Idle = 1,
    Hide = 2,
    Remove = 3,
    BlackHole = 4,
    ColorGlass = 5,
    ShootingStar = 6,
    DoubtZeus = 7,
    GrayScale = 8,
    Reset = 9,
};
