/*
 * Owns one object per battle state and makes them all as the set is constructed, so work done in a
 * state's constructor, such as the win state's preloading of the clear screen, happens then and
 * not on first entry.
 */
#pragma once

#include "gameplay/game_begin_state.h"
#include "gameplay/game_lose_state.h"
#include "gameplay/game_pause_state.h"
#include "gameplay/game_playing_state.h"
#include "gameplay/game_win_state.h"

#include <memory>

// The five states of a battle, made in this order.
class GameStateSet {
public:
    std::unique_ptr<CGameBeginState> beginState = std::make_unique<CGameBeginState>();
    std::unique_ptr<CGamePlayingState> playingState = std::make_unique<CGamePlayingState>();
    std::unique_ptr<CGameWinState> winState = std::make_unique<CGameWinState>();
    std::unique_ptr<CGameLoseState> loseState = std::make_unique<CGameLoseState>();
    std::unique_ptr<CGamePauseState> pauseState = std::make_unique<CGamePauseState>();
};
