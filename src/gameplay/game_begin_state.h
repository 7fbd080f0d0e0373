#pragma once

#include "gameplay/game_play_base_state.h"
#include "screens/countdown_mediator.h"
#include "ui/base_mediator.h"

// The countdown before play: play starts 3.4 s after entering, or at once on the skip button.
class CGameBeginState : public CGamePlayBaseState {
public:
    static constexpr float COUNTDOWN_TIME = 3.0f;
    // When the countdown starts counting, and when play starts, after entering.
    static constexpr float COUNTDOWN_DELAY = 0.3f;
    static constexpr float PLAY_AFTER = 3.4f;

    void Dispose() override {}
    // The clock is set to the stage's time and the countdown opens.
    void Enter(const Args& args) override;
    void Update() override;
    void Exit() override;

    // Starts play unless the battle is already playing, over or paused.
    void Play();

private:
    MediatorRef<CCountdownMediator> m_CountdownMediator;
    float m_Lasttime = 0;
};
