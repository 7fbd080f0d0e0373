#pragma once

#include "engine/event/guard.h"

#include <any>
#include <functional>
#include <vector>

// One phase of a battle, entered and left by the game state manager.
class CGamePlayBaseState : public engine::Guarded {
public:
    using Args = std::vector<std::any>;

    CGamePlayBaseState() = default;
    CGamePlayBaseState(const CGamePlayBaseState&) = delete;
    CGamePlayBaseState& operator=(const CGamePlayBaseState&) = delete;

    virtual void Dispose() = 0;
    virtual void Enter(const Args& args) = 0;
    virtual void Update() = 0;
    virtual void Exit() = 0;

protected:
    // Runs `action` `seconds` from now on the timer service (so not during a pause), unless this
    // state is gone by then.
    void DoDelayAction(float seconds, std::function<void()> action) const;
};
