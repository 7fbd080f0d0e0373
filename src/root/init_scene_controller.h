#pragma once

#include "root/scene_controller.h"

#include <memory>
#include <string_view>

class ClientInitLoading;
class CopyInternalToExternal;
class UpdateFileToExternal;
class CServerFileManager;

// The initialisation phase: the packaged files as one loading batch, 0.3 s later the data
// server (with server storage) and then the player data; last it hands over to the home scene.
// It loads no scene object of its own.
class InitSceneController final : public SceneController {
public:
    enum class InitSceneState {
        None = 0,
        LoadFileLocal = 1,
        LoadFileFromServer = 2,
        LoadData = 3,
        InitSceneFinished = 4,
    };

    // Starts the state machine with LoadFileLocal.
    InitSceneController();
    ~InitSceneController() override;
    void Dispose() override;

    [[nodiscard]] InitSceneState State() const { return m_InitSceneState; }
    [[nodiscard]] static std::string_view StateName(InitSceneState state);

private:
    // Logs "State " and the state's name, then runs its entry action.
    void ChangeState(InitSceneState newState);
    void OnLoadFileLocalComplete();
    void OnLoadFileFromServerComplete();
    void OnLoadDataComplete();

    std::unique_ptr<ClientInitLoading> m_ClientInitLoading;
    std::unique_ptr<CopyInternalToExternal> m_CopyFile;
    std::unique_ptr<UpdateFileToExternal> m_UpdateFile;
    std::unique_ptr<CServerFileManager> m_ServerFileManager;
    InitSceneState m_InitSceneState = InitSceneState::None;
};
