/*
 * Wires the game-wide services to the driver and switches the application between its states. Init
 * runs inside the driver's Awake and hands the driver's transform to the services that take a
 * root; Update, called each frame, polls the connection once checking has been switched on. Scene
 * loaders call ChangeState to announce what is showing, which also clears away windows of the
 * state before.
 */
#include "root/game_manager.h"

#include "core/dynamic_element_manager.h"
#include "core/game_dynamic_element_manager.h"
#include "core/load_helper.h"
#include "core/scene_wrapper.h"
#include "core/world.h"
#include "data/data_map_manager.h"
#include "data/game_data_map_loader.h"
#include "effects/effect_manager.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "gameplay/input.h"
#include "root/driver.h"
#include "root/scene_manager.h"
#include "services/analytics.h"
#include "services/font_manager.h"
#include "services/internet_checker.h"
#include "services/sound_manager.h"
#include "ui/loading_ui.h"
#include "ui/ui_manager.h"
#include "ui/window_manager.h"

#include <optional>
#include <string_view>
#include <utility>

void CGameManager::Init() {
    Driver* driver = Driver::Instance();
    if (!driver) {
        engine::Log::Error("CGameManager.Init error, no driver");
        return;
    }
    engine::Transform& root = driver->transform();
    CInput::Create(root);
    SceneWrapper::Instance().SetSceneManager(std::make_unique<CSceneManager>());
    DataMapManager& tables = DataMapManager::Instance();
    // bUseServerStorage is read here, during the driver's Awake, so it has to be set before that.
    tables.SetDataMapLoader(std::make_unique<CGameDataMapLoader>(driver->bUseServerStorage));
    tables.SetTextSource(DataMapManager::LoadThroughLoader);
    CDynamicElementManager::Instance().SetDynamicElementManager(
        std::make_unique<CGameDynamicElementManager>());
    CFontManager::Instance().Init();
    CEffectManager::Instance().Init(root);
    CInternetChecker::Instance().Init();
    CSoundManager::Instance().Init(&root);
    CAnalytics::Instance().Init();
}

void CGameManager::Update() {
    CInternetChecker& checker = CInternetChecker::Instance();
    // InitSceneController sets this flag some time after the local files have loaded; until then
    // no status is polled.
    if (checker.bBeginCheck) {
        checker.UpdateStatus();
    }
}

void CGameManager::Dispose() {
    CWindowManager::Instance().Dispose();
    CWorld::Instance().Dispose();
    CDynamicElementManager::Instance().ReleaseResources();
    CSoundManager::Instance().Dispose();
}

void CGameManager::OnInitSceneCompleted() {
    CWorld::Instance().Init();
}

void CGameManager::ChangeState(eGameSceneState state) {
    // The state starts as LOADING, so a first change to LOADING closes no windows but still clears
    // the world and opens the loading screen. Closing comes before opening, so CloseAllWnd cannot
    // take the new loading screen with it.
    if (state != m_eGameState) {
        if (Driver* driver = Driver::Instance(); driver && driver->uiManager()) {
            driver->uiManager()->CloseAllWnd();
        }
    }
    m_eGameState = state;
    if (state == eGameSceneState::LOADING) {
        CWorld::Instance().Clear();
        LoadingUI::Instance().Open();
    }
}
