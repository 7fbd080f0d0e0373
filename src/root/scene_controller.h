#pragma once

#include "core/base_scene_controller.h"
#include "data/csv_scene.h"

#include <functional>
#include <memory>

// A phase with a real scene behind it. For now it loads no scene object (the object model
// brings scene objects): Init only looks up the scene's table row, so GetSceneObj answers null.
class SceneController : public BaseSceneController {
public:
    // What to call once the scene has arrived; set by the scene loader.
    std::function<void()> Callback;

    // Listeners, Reuse, then the scene table row `sceneID` (logged when there is none).
    void Init(unsigned sceneID) override;

    // Forgets the scene object (there is none yet).
    virtual void Reuse() {}
    // Hands the arrived scene over: calls Callback.
    virtual void LoadSceneCompleted();
    // Nothing pumps it.
    virtual void Update() {}

    // For the current call only; null when there is no row.
    [[nodiscard]] const CSV::CSVScene* MapData() const { return m_Mapdata.get(); }

protected:
    SceneController() = default;

private:
    std::shared_ptr<const CSV::CSVScene> m_Mapdata;
};
