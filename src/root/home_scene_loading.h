#pragma once

#include "core/base_scene_loading.h"

// The home scene's loader. The home screens are not there yet, so at the end of loading it only
// enters the home state and starts the home music.
class CHomeSceneLoading final : public BaseSceneLoading {
public:
    CHomeSceneLoading();

    void LoadSceneCompleted() override;
    // Stops the home music too.
    void Dispose() override;

protected:
    [[nodiscard]] std::optional<std::string> FindScenePath(unsigned sceneID) const override;
    void SetSceneCallback(BaseSceneController& controller, std::function<void()> arrived) override;

private:
    bool m_bDisposed = false;
};
