#pragma once

// The phases of a battle.
enum class eGameState { None = 0, Begin = 1, Playing = 2, Pause = 3, Win = 4, Lose = 5 };
