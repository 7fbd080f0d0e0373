#pragma once

#include "engine/math/vector.h"
#include "gameplay/game_play_base_state.h"

namespace engine {
class GameObject;
}

// Play: the clock runs down and taps reach the grid.
class CGamePlayingState : public CGamePlayBaseState {
public:
    ~CGamePlayingState() override;

    void Dispose() override;
    void Enter(const Args& args) override;
    // The clock loses the frame's time; at zero the stage is lost, in that same frame.
    void Update() override;
    void Exit() override;

    // A new touch: one on a character, not over the UI, goes to the grid.
    void OnMouseDown(int touchID, engine::GameObject* go, engine::Vector3 pos);
};
