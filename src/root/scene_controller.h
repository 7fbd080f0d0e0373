#pragma once

#include "core/base_scene_controller.h"
#include "core/scene_object.h"
#include "data/csv_scene.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A phase with a real scene behind it: Init looks up the scene's table row and starts loading
// the scene through a scene object, which the controller destroys when it is disposed.
class SceneController : public BaseSceneController {
public:
    // What to call once the scene has arrived; set by the scene loader.
    std::function<void()> Callback;

    // Listeners, Reuse, the scene table row `sceneID` (logged when there is none), then starts
    // loading the row's scene.
    void Init(unsigned sceneID) override;
    // Destroys the scene object, if any, and forgets it.
    void Dispose() override;

    // Forgets the scene object.
    virtual void Reuse();
    // Hands the arrived scene over: replaces the shaders it cannot draw, then calls Callback.
    virtual void LoadSceneCompleted(engine::GameObject* o, const std::vector<std::any>& args);
    // Nothing pumps it.
    virtual void Update() {}

    [[nodiscard]] engine::GameObject* GetSceneObj() const override;
    // For the current call only; null when there is no row.
    [[nodiscard]] const CSV::CSVScene* MapData() const { return m_Mapdata.get(); }

    // The scene table's `sPath` of row `sceneID`; none without the table or the row.
    [[nodiscard]] static std::optional<std::string> FindScenePath(unsigned sceneID);
    // Sets the Callback of `controller` when it is a SceneController.
    static void SetCallback(BaseSceneController& controller, std::function<void()> arrived);

protected:
    SceneController() = default;

private:
    std::unique_ptr<SceneObject> m_pSceneObj;
    std::shared_ptr<const CSV::CSVScene> m_Mapdata;
};
