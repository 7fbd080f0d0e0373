/*
 * Converts the delay to milliseconds for the timer heap and ties the action to this state's
 * lifetime.
 */
#include "gameplay/game_play_base_state.h"

#include "core/timer_heap.h"

#include <utility>

void CGamePlayBaseState::DoDelayAction(float seconds, std::function<void()> action) const {
    Kest::Util::TimerHeap::AddTimer(Kest::Util::TimerHeap::MillisecondsFromSeconds(seconds), 0,
                                    engine::Guard(this, std::move(action)));
}
