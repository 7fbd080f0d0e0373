/*
 * Runs the end of a won stage as a chain of delayed steps: Enter waits and opens the time-up
 * screen, that screen's completion event starts a second wait, and then the clear screen opens
 * with the score. Enter and Exit both raise an entry counter that each wait has captured, so a
 * step left over from an earlier visit does nothing. The clear screen is owned from construction
 * to Dispose, while the time-up screen is only referred to and looked up again on each entry.
 */
#include "gameplay/game_win_state.h"

#include "core/constants.h"
#include "data/csv_stage.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "gameplay/game_play_controller.h"
#include "gameplay/score_logic.h"
#include "gameplay/stage_manager.h"
#include "player/player_data.h"
#include "ui/ui_manager.h"

#include <algorithm>

CGameWinState::CGameWinState() : m_ClearMediator(std::make_unique<CGameClearMediator>()) {
    m_ClearMediator->PreloadUI();
}

CGameWinState::~CGameWinState() {
    // The time-up screen is not owned and its event refers to this object, so the subscription
    // must go before the object does.
    UnsubscribeTimeUp();
}

void CGameWinState::Dispose() {
    if (m_ClearMediator) {
        m_ClearMediator->DestroyAll();
        m_ClearMediator.reset();
    }
}

void CGameWinState::Enter(const Args& /*args*/) {
    ++m_iEntry;
    m_eState = eState::None;
    UIManager* ui = UIManager::Current();
    // Without a UI manager, or with a panel of another type, the ref is empty; each later use
    // tests for that.
    m_TimeUpMediator = MediatorRef<CTimeUpMediator>(
        ui ? dynamic_cast<CTimeUpMediator*>(ui->GetMediator("Panel_TimeUp")) : nullptr);
    Later(Constants::TIME_WAIT_CLEAR, &CGameWinState::ShowTimeUp);
}

void CGameWinState::Exit() {
    ++m_iEntry;
    UnsubscribeTimeUp();
    if (CTimeUpMediator* timeUp = m_TimeUpMediator.Get()) {
        timeUp->Close();
    }
    if (m_ClearMediator) {
        m_ClearMediator->Close();
    }
}

void CGameWinState::Later(float seconds, void (CGameWinState::*step)()) {
    // The counter is captured by value. A step scheduled under entry 1 finds 3 after one exit and
    // a new entry, and is dropped.
    DoDelayAction(seconds, [this, step, entry = m_iEntry] {
        if (entry == m_iEntry) {
            (this->*step)();
        }
    });
}

void CGameWinState::ChangeState(eState state) {
    m_eState = state;
    m_fLastTime = engine::Time::GameTime();
    switch (state) {
        case eState::ShowTimeUp:
            if (CTimeUpMediator* timeUp = m_TimeUpMediator.Get()) {
                // Subscribed before Open, so a completion raised during the opening is heard too.
                timeUp->OnCompleted.Add(this, &CGameWinState::OnTimeUpFinished);
                timeUp->SetType(CTimeUpMediator::eTimeUpType::GameClear);
                timeUp->Open();
            } else {
                engine::Log::Error("CGameWinState: no time-up screen");
            }
            break;
        case eState::ShowGameClear: {
            if (CTimeUpMediator* timeUp = m_TimeUpMediator.Get()) {
                timeUp->Close();
            }
            CGamePlayController& controller = CGamePlayController::Instance();
            // Listeners run before the unlock and before the score is read: they still see the old
            // unlocked stage, and a score they change reaches the clear screen.
            if (controller.EventGameEnd.HasSubscribers()) {
                controller.EventGameEnd.Invoke(true);
            }
            UnlockNextStage();
            if (m_ClearMediator) {
                m_ClearMediator->SetScore(CScoreLogic::Instance().GetScore());
                m_ClearMediator->Open();
            }
            break;
        }
        case eState::None:
            break;
    }
}

void CGameWinState::OnTimeUpFinished() {
    UnsubscribeTimeUp();
    Later(CLEAR_DELAY, &CGameWinState::ShowGameClear);
}

void CGameWinState::UnsubscribeTimeUp() {
    if (CTimeUpMediator* timeUp = m_TimeUpMediator.Get()) {
        timeUp->OnCompleted.Remove(this, &CGameWinState::OnTimeUpFinished);
    }
}

void CGameWinState::UnlockNextStage() const {
    const auto& stage = CStageManager::Instance().playingStage();
    CPlayerData& player = CPlayerData::Instance();
    // Winning a stage below the furthest unlocked one changes neither the progress nor the
    // selection.
    if (!stage || stage->id != player.iStageUnlocked) {
        return;
    }
    const auto table = CSV::CSVData<CSV::CSVStage>::dataMap();
    const auto stages = static_cast<std::uint32_t>(table ? table->size() : 0);
    // The row count is the cap: with 20 stages, winning 19 gives min(20, 20) = 20 and winning 20
    // gives min(21, 20) = 20.
    player.iStageUnlocked = std::min(player.iStageUnlocked + 1, stages);
    player.iLastStageSelected = player.iStageUnlocked;
}
