/*
 * Builds a battle, runs it each frame and takes it down again. InitGamePlay must come before
 * BeginBattle, which needs the state manager and the grid; ExitBattle releases everything. Phase
 * changes pass through ChangeStatus to the state manager, while mistakes and cleared types come
 * back from the grid as events and go on to the score and the obstructives. The owned parts are
 * null outside a battle, hence the checks before each use.
 */
#include "gameplay/game_play_controller.h"

#include "core/world.h"
#include "gameplay/character.h"
#include "gameplay/character_matrix.h"
#include "gameplay/item_controller.h"
#include "gameplay/obstructive_manager.h"
#include "gameplay/score_logic.h"
#include "gameplay/stage_manager.h"
#include "player/player_data.h"
#include "screens/background_game.h"
#include "services/sound_manager.h"
#include "ui/ui_manager.h"

CGamePlayController::CGamePlayController() = default;
// Defined here, where the classes held by unique_ptr are complete; the header only declares some
// of them.
CGamePlayController::~CGamePlayController() = default;

eGameState CGamePlayController::eState() const {
    return m_GameStateManager ? m_GameStateManager->eState() : eGameState::None;
}

void CGamePlayController::InitGamePlay() {
    m_GameStateManager = std::make_unique<CGameStateManager>();
    m_CharacterMatrix = std::make_unique<CCharacterMatrix>();
    m_CharacterMatrix->Create();
    m_ItemController = std::make_unique<CItemController>(*this);
    m_ObstructiveManager = std::make_unique<CObstructiveManager>(*this);
    // Stays 0 until CGameBeginState::Enter loads the stage's time.
    fTimeLeft = 0;
}

void CGamePlayController::BeginBattle() {
    ChangeStatus(eGameState::Begin);
    if (m_CharacterMatrix) {
        // These two handlers are removed again in ExitBattle, before the grid is released.
        m_CharacterMatrix->OnMistake.Add(this, &CGamePlayController::OnMistake);
        m_CharacterMatrix->OnClearType.Add(this, &CGamePlayController::OnClearType);
    }
    CScoreLogic::Instance().ResetScore();
    bViewAds = false;
}

// The grid and the items are updated in every phase. The obstructives are missing here because
// CGamePlayingState updates them, so they advance only during play.
void CGamePlayController::Update() {
    if (m_GameStateManager) {
        m_GameStateManager->Update();
    }
    if (m_CharacterMatrix) {
        m_CharacterMatrix->Update();
    }
    if (m_ItemController) {
        m_ItemController->Update();
    }
}

void CGamePlayController::ChangeStatus(eGameState state) {
    if (m_GameStateManager) {
        m_GameStateManager->ChangeState(state);
    }
}

void CGamePlayController::WinBattle() {
    // The score takes the remaining time before the win state is entered.
    CScoreLogic::Instance().Win(fTimeLeft);
    ChangeStatus(eGameState::Win);
}

void CGamePlayController::LoseBattle() {
    CScoreLogic::Instance().Lose();
    // The state changes before the event is raised, so listeners already see IsGameOver() as true.
    ChangeStatus(eGameState::Lose);
    if (EventGameEnd.HasSubscribers()) {
        EventGameEnd.Invoke(false);
    }
}

void CGamePlayController::ContinueBattle(int sec) {
    // Must be set before the change to Playing: the clock is at or below 0 after a loss, and the
    // next playing update would lose again. With sec = 30, play resumes at 30.0.
    fTimeLeft = static_cast<float>(sec);
    if (m_CharacterMatrix) {
        m_CharacterMatrix->ResetLastCharacterDeleted();
        m_CharacterMatrix->ShowRoot();
    }
    if (EventContinue.HasSubscribers()) {
        // Raised while the battle is still in its old state, as ChangeStatus comes last.
        EventContinue.Invoke();
    }
    ChangeStatus(eGameState::Playing);
}

void CGamePlayController::Pause(bool b) {
    if (b) {
        ChangeStatus(eGameState::Pause);
    } else if (m_CharacterMatrix && m_CharacterMatrix->IsNoCharacter()) {
        // Enters the win state directly; unlike WinBattle, this path does not call
        // CScoreLogic::Win.
        ChangeStatus(eGameState::Win);
    } else {
        ChangeStatus(eGameState::Playing);
    }
}

void CGamePlayController::ExitBattle() {
    CPlayerData& player = CPlayerData::Instance();
    // The score is read while the battle still exists. Without a playing stage no score is set,
    // but the player data is saved all the same.
    if (const auto& stage = CStageManager::Instance().playingStage()) {
        player.SetScore(stage->id, CScoreLogic::Instance().GetScore());
    }
    player.SaveData();

    if (m_GameStateManager) {
        // Disposes every state without calling Exit, so each state's Dispose has to undo what its
        // Enter left in place, such as the time scale of a pause.
        m_GameStateManager->Dispose();
        m_GameStateManager.reset();
    }
    EventGameEnd.Clear();
    if (m_CharacterMatrix) {
        m_CharacterMatrix->OnMistake.Remove(this, &CGamePlayController::OnMistake);
        m_CharacterMatrix->OnClearType.Remove(this, &CGamePlayController::OnClearType);
        m_CharacterMatrix->Dispose();
        m_CharacterMatrix.reset();
    }
    if (m_ItemController) {
        m_ItemController->Dispose();
        m_ItemController.reset();
    }
    if (m_ObstructiveManager) {
        m_ObstructiveManager->Dispose();
        m_ObstructiveManager.reset();
    }
    CWorld::Instance().bGrayScale = false;
    CSoundManager::Instance().StopAllMusic();
}

bool CGamePlayController::UseItem(eItemKind kind) {
    return m_ItemController && m_ItemController->UseItem(kind);
}

bool CGamePlayController::IsPlaying() const {
    return eState() == eGameState::Playing;
}

bool CGamePlayController::IsGamePause() const {
    return eState() == eGameState::Pause;
}

bool CGamePlayController::IsGameOver() const {
    const eGameState state = eState();
    // The manager is tested by itself because eState() gives None without one, which matches
    // neither result.
    return !m_GameStateManager || state == eGameState::Win || state == eGameState::Lose;
}

void CGamePlayController::OnMistake(CCharacter& character) {
    const auto& data = character.pData();
    // A character without data is reported to the score as id 0.
    CScoreLogic::Instance().Mistake(data ? data->id : 0);
    if (m_ObstructiveManager) {
        m_ObstructiveManager->Mistake(character);
    }
}

CBackgroundGame* CGamePlayController::BackgroundScreen() const {
    UIManager* ui = UIManager::Current();
    // Null without a UI, or when the panel is absent or of another type, so callers must check it.
    return ui ? dynamic_cast<CBackgroundGame*>(ui->GetMediator("Panel_Background_Game")) : nullptr;
}

void CGamePlayController::OnClearType(std::uint32_t charID) {
    CScoreLogic::Instance().ClearCharacterType(charID);
}
