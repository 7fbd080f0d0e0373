#pragma once

#include "core/base_scene_loading.h"
#include "screens/countdown_mediator.h"
#include "screens/time_up_mediator.h"

#include <memory>

// The battle scene's loader: loads the scene, sets the battle up while loading, preloads the
// game screens and starts the battle once they are ready; then its Update is the battle's
// frame tick. Of the screens a battle starts with only the countdown exists so far, so it is the
// one waited for.
class CGameSceneLoading final : public BaseSceneLoading {
public:
    CGameSceneLoading();
    ~CGameSceneLoading() override;

    void OtherDataLoadings() override;
    void OtherLoadings() override;
    void Update() override;
    // Ends the battle too.
    void Dispose() override;

    // What the end of a battle changes is on the HUD and the background, which this scene does
    // not have yet; the continue changes nothing here.
    void OnGameEnd(bool bWin);
    void OnGameContinue() {}

protected:
    [[nodiscard]] std::optional<std::string> FindScenePath(unsigned sceneID) const override;
    void SetSceneCallback(BaseSceneController& controller, std::function<void()> arrived) override;

private:
    // Once the screens the battle starts with have loaded: the battle begins 0.2 s later.
    void CheckGameStart();
    void Unsubscribe();

    std::unique_ptr<CCountdownMediator> m_CountdownMediator;
    std::unique_ptr<CTimeUpMediator> m_TimeUpMediator;
    bool m_bBeginGame = false;
    bool m_bDisposed = false;
};
