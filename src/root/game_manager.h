#pragma once

#include "core/game_scene_state.h"
#include "core/singleton.h"

// The game-wide manager started by the root: it creates the game-wide services at start-up,
// pumps the connectivity check, and holds what the application is showing.
class CGameManager : public Singleton<CGameManager> {
public:
    [[nodiscard]] eGameSceneState gameState() const { return m_eGameState; }

    // Creates the services in their fixed order; the driver in charge must exist.
    void Init();
    void Update();
    void FixedUpdate() {}
    void Dispose();
    // The initialisation phase hands over to the home scene: the world registry is made.
    void OnInitSceneCompleted();
    // A new state closes every open window. Entering LOADING (even from LOADING) empties the
    // world registry and opens the loading screen.
    void ChangeState(eGameSceneState state);

private:
    eGameSceneState m_eGameState = eGameSceneState::LOADING;
};
