/*
 * Prepares the battle clock, shows the countdown and then hands over to play. Both the timed path
 * through Update and the skip button end in Play, which changes the battle's state, starts the
 * obstructives and the music, and closes the countdown.
 */
#include "gameplay/game_begin_state.h"

#include "engine/core/time.h"
#include "engine/log/log.h"
#include "gameplay/game_play_controller.h"
#include "gameplay/obstructive_manager.h"
#include "gameplay/stage_manager.h"
#include "services/sound_manager.h"
#include "ui/ui_manager.h"

namespace {

constexpr int kMusicPlay = 2;

}  // namespace

void CGameBeginState::Enter(const Args& /*args*/) {
    CGamePlayController& controller = CGamePlayController::Instance();
    const auto& stage = CStageManager::Instance().playingStage();
    // Without a playing stage the clock is 0, and the first update of the playing state then loses
    // the battle.
    controller.fTimeLeft = stage ? stage->fTime : 0.0f;

    UIManager* ui = UIManager::Current();
    m_CountdownMediator = MediatorRef<CCountdownMediator>(
        ui ? dynamic_cast<CCountdownMediator*>(ui->GetMediator("Panel_Countdown")) : nullptr);
    if (CCountdownMediator* countdown = m_CountdownMediator.Get()) {
        countdown->Open();
        countdown->OnSkipClick.Add(this, &CGameBeginState::Play);
    } else {
        engine::Log::Error("CGameBeginState.Enter: no countdown screen");
    }
    // The count begins at 0.3 s and lasts 3.0 s, so it ends at 3.3 s, just before play starts at
    // 3.4 s. The screen is fetched again inside the action because it may be gone by then.
    DoDelayAction(COUNTDOWN_DELAY, [this] {
        if (CCountdownMediator* countdown = m_CountdownMediator.Get()) {
            countdown->BeginCountdown(COUNTDOWN_TIME);
        }
    });
    m_Lasttime = engine::Time::GameTime();
}

void CGameBeginState::Update() {
    if (engine::Time::GameTime() - m_Lasttime >= PLAY_AFTER) {
        Play();
    }
}

void CGameBeginState::Exit() {
    if (CCountdownMediator* countdown = m_CountdownMediator.Get()) {
        countdown->OnSkipClick.Remove(this, &CGameBeginState::Play);
    }
}

void CGameBeginState::Play() {
    CGamePlayController& controller = CGamePlayController::Instance();
    // Keeps a repeated call from starting the obstructives and the music a second time.
    if (controller.IsPlaying() || controller.IsGameOver() || controller.IsGamePause()) {
        return;
    }
    // This runs Exit on this same state before it returns, which removes the skip handler. The
    // countdown reference is kept, so the Close below still reaches the screen.
    controller.ChangeStatus(eGameState::Playing);
    if (CObstructiveManager* obstructive = controller.obstructiveManager()) {
        obstructive->BeginPlay();
    }
    CSoundManager::Instance().PlayMusic(kMusicPlay);
    if (CCountdownMediator* countdown = m_CountdownMediator.Get()) {
        countdown->Close();
    }
}
