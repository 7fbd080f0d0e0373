/*
 * Walks the start-up through a chain of states, from local files to optional server files, then
 * player data, then the next scene. ChangeState starts the work of a state, and the handler for
 * that work's completion event picks the next state. Each handler unsubscribes itself before
 * moving on, so a later raise of the same event does not restart the chain. When an event is
 * raised during the call that starts the work, the next ChangeState runs nested inside the current
 * one.
 */
#include "root/init_scene_controller.h"

#include "core/client_init_loading.h"
#include "core/copy_internal_to_external.h"
#include "core/dynamic_element_manager.h"
#include "core/scene_wrapper.h"
#include "core/update_file_to_external.h"
#include "data/data_map_manager.h"
#include "data/server_file_manager.h"
#include "effects/effect_manager.h"
#include "engine/event/guard.h"
#include "engine/log/log.h"
#include "player/player_data.h"
#include "root/driver.h"
#include "services/ad_manager.h"
#include "services/internet_checker.h"
#include "ui/window_manager.h"

namespace {

constexpr float kServerStepDelaySeconds = 0.3F;

}  // namespace

// The helpers are built before the body runs, because ChangeState starts loading within the
// constructor and uses them at once.
InitSceneController::InitSceneController()
    : m_ClientInitLoading(std::make_unique<ClientInitLoading>()),
      m_CopyFile(std::make_unique<CopyInternalToExternal>()),
      m_UpdateFile(std::make_unique<UpdateFileToExternal>()),
      m_ServerFileManager(std::make_unique<CServerFileManager>()) {
    AddListeners();
    ChangeState(InitSceneState::LoadFileLocal);
}

InitSceneController::~InitSceneController() = default;

void InitSceneController::Dispose() {
    SceneController::Dispose();
    if (m_ClientInitLoading) {
        m_ClientInitLoading->Dispose();
    }
    if (m_CopyFile) {
        m_CopyFile->Dispose();
    }
    if (m_UpdateFile) {
        m_UpdateFile->Dispose();
    }
    // This manager is not reset below, so it needs no null check on a second call.
    m_ServerFileManager->Dispose();
    m_ClientInitLoading.reset();
    m_CopyFile.reset();
    m_UpdateFile.reset();
}

std::string_view InitSceneController::StateName(InitSceneState state) {
    switch (state) {
        case InitSceneState::None:
            return "None";
        case InitSceneState::LoadFileLocal:
            return "LoadFileLocal";
        case InitSceneState::LoadFileFromServer:
            return "LoadFileFromServer";
        case InitSceneState::LoadData:
            return "LoadData";
        case InitSceneState::InitSceneFinished:
            return "InitSceneFinished";
    }
    // A value outside the enumerators matches no case and ends here.
    return "None";
}

void InitSceneController::ChangeState(InitSceneState newState) {
    m_InitSceneState = newState;
    engine::Log::Info("State {}", StateName(newState));
    switch (newState) {
        case InitSceneState::LoadFileLocal:
            // Subscribed before StartLoading, so the completion cannot be missed even if it comes
            // during the calls below. EndLoading follows the last load request, since it closes
            // the batch that StartLoading opened.
            m_ClientInitLoading->OnLoadComplete.Add(this,
                                                    &InitSceneController::OnLoadFileLocalComplete);
            m_ClientInitLoading->StartLoading();
            DataMapManager::Instance().LoadFile();
            CDynamicElementManager::Instance().Init();
            CEffectManager::Instance().LoadDynamic();
            CWindowManager::Instance().Preload();
            m_ClientInitLoading->EndLoading();
            break;
        case InitSceneState::LoadFileFromServer:
            m_ServerFileManager->OnLoadDone.Add(this,
                                                &InitSceneController::OnLoadFileFromServerComplete);
            m_ServerFileManager->StartLoadFiles();
            break;
        case InitSceneState::LoadData: {
            CPlayerData& player = CPlayerData::Instance();
            // Must precede LoadData: on a first start Create raises the event inside that call,
            // and a later subscription would leave the start-up waiting in this state.
            player.OnLoadDataCompleted.Add(this, &InitSceneController::OnLoadDataComplete);
            player.Init();
            player.LoadData();
            break;
        }
        case InitSceneState::InitSceneFinished:
            SceneWrapper::Instance().LoadNextSceneAfterInit();
            CAdManager::Instance().Init();
            break;
        case InitSceneState::None:
            break;
    }
}

void InitSceneController::OnLoadFileLocalComplete() {
    m_ClientInitLoading->OnLoadComplete.Remove(this, &InitSceneController::OnLoadFileLocalComplete);
    Driver* driver = Driver::Instance();
    if (!driver) {
        engine::Log::Error("InitSceneController error, no driver for the server step");
        return;
    }
    // Runs from a timer pump about 0.3 s of game time later, and the guard drops it if this
    // controller is gone by then.
    driver->DoDelayAction(kServerStepDelaySeconds, engine::Guard(this, [this] {
                              CInternetChecker::Instance().bBeginCheck = true;
                              // Looked up again, since a driver pointer holds for the current call
                              // only; with no driver the server step is skipped.
                              Driver* live = Driver::Instance();
                              ChangeState(live && live->bUseServerStorage
                                              ? InitSceneState::LoadFileFromServer
                                              : InitSceneState::LoadData);
                          }));
}

void InitSceneController::OnLoadFileFromServerComplete() {
    m_ServerFileManager->OnLoadDone.Remove(this,
                                           &InitSceneController::OnLoadFileFromServerComplete);
    ChangeState(InitSceneState::LoadData);
}

void InitSceneController::OnLoadDataComplete() {
    CPlayerData::Instance().OnLoadDataCompleted.Remove(this,
                                                       &InitSceneController::OnLoadDataComplete);
    ChangeState(InitSceneState::InitSceneFinished);
}
