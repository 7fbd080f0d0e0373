/*
 * Prepares a battle behind the loading screen, starts it once, and then ticks it. The data and
 * stage steps do their work during loading, while Update waits for the countdown screen, leaves
 * the LOADING state and schedules the start. From construction until Dispose the loader listens to
 * the play controller's events, and Dispose ends the battle as well.
 */
#include "root/game_scene_loading.h"

#include "core/game_scene_state.h"
#include "data/data_map_manager.h"
#include "data/texture_dynamic.h"
#include "gameplay/game_play_controller.h"
#include "gameplay/stage_manager.h"
#include "player/player_data.h"
#include "root/driver.h"
#include "root/game_manager.h"
#include "root/scene_controller.h"

namespace {

// The battle begins this long after the screens it starts with have loaded.
constexpr float kBeginDelaySeconds = 0.2f;

}  // namespace

CGameSceneLoading::CGameSceneLoading() {
    CGameManager::Instance().ChangeState(eGameSceneState::LOADING);
    m_CountdownMediator = std::make_unique<CCountdownMediator>();
    m_TimeUpMediator = std::make_unique<CTimeUpMediator>();
    CGamePlayController& play = CGamePlayController::Instance();
    play.EventGameEnd.Add(this, &CGameSceneLoading::OnGameEnd);
    play.EventContinue.Add(this, &CGameSceneLoading::OnGameContinue);
}

CGameSceneLoading::~CGameSceneLoading() {
    // After Dispose the handlers are already gone; this call serves a loader that is destroyed
    // without it.
    Unsubscribe();
}

void CGameSceneLoading::OtherDataLoadings() {
    DataMapManager::Instance().LoadFileOfMap();
    CTextureDynamic::Instance().LoadAllCharacterTexture();
}

void CGameSceneLoading::OtherLoadings() {
    // Until the stage selection exists, the battle plays the player's last selected stage.
    CStageManager& stages = CStageManager::Instance();
    // A stage already set as playing is kept. The choice comes before InitGamePlay so that the
    // battle is set up with a stage in place.
    if (!stages.playingStage()) {
        stages.SetStagePlaying(
            CSV::CSVStage::GetStage(static_cast<int>(CPlayerData::Instance().iLastStageSelected)));
    }
    CGamePlayController::Instance().InitGamePlay();
    m_CountdownMediator->PreloadUI();
    m_TimeUpMediator->PreloadUI();
}

void CGameSceneLoading::Update() {
    if (m_bDisposed) {
        return;
    }
    CheckGameStart();
    CGamePlayController::Instance().Update();
}

void CGameSceneLoading::CheckGameStart() {
    if (m_bBeginGame || !m_CountdownMediator || !m_CountdownMediator->bLoaded) {
        return;
    }
    // Set first, so later frames return at the check above and the battle is scheduled once.
    m_bBeginGame = true;
    CGameManager::Instance().ChangeState(eGameSceneState::GameScene);
    if (Driver* driver = Driver::Instance()) {
        // Timers run on game time, so a pause holds the start back. The guard ties the action to
        // this loader, so leaving the scene within the 0.2 s does not begin a battle that Dispose
        // has ended.
        driver->DoDelayAction(kBeginDelaySeconds, engine::Guard(this, [] {
                                  CGamePlayController::Instance().BeginBattle();
                              }));
    }
}

void CGameSceneLoading::OnGameEnd(bool /*bWin*/) {}

void CGameSceneLoading::Dispose() {
    BaseSceneLoading::Dispose();
    // The base part runs on each call, while the flag lets the rest run once.
    if (m_bDisposed) {
        return;
    }
    m_bDisposed = true;
    m_CountdownMediator->DestroyAll();
    m_TimeUpMediator->DestroyAll();
    Unsubscribe();
    CGamePlayController::Instance().ExitBattle();
}

void CGameSceneLoading::Unsubscribe() {
    CGamePlayController& play = CGamePlayController::Instance();
    play.EventGameEnd.Remove(this, &CGameSceneLoading::OnGameEnd);
    play.EventContinue.Remove(this, &CGameSceneLoading::OnGameContinue);
}

std::optional<std::string> CGameSceneLoading::FindScenePath(unsigned sceneID) const {
    return SceneController::FindScenePath(sceneID);
}

void CGameSceneLoading::SetSceneCallback(BaseSceneController& controller,
                                         std::function<void()> arrived) {
    SceneController::SetCallback(controller, std::move(arrived));
}
