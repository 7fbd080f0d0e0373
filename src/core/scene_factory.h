#pragma once

#include "core/base_scene_controller.h"

#include <concepts>
#include <memory>
#include <utility>

namespace SceneFrameWork {

// Makes the current scene controller and disposes the one before it. The disposed controller is
// kept (as the previous one) until the next switch, so a controller that asked for the switch
// from inside its own code is still there when that call returns. Main thread only.
class SceneFactory {
public:
    SceneFactory() = delete;

    // Disposes the current controller, then makes a T, which starts its own loading in its
    // constructor, and makes it current.
    template <std::derived_from<BaseSceneController> T>
    static T& Create() {
        State& state = GetState();
        if (state.t) {
            state.previousScene = std::move(state.t);
            state.previousScene->Dispose();
        }
        auto created = std::make_unique<T>();
        T& made = *created;
        state.t = std::move(created);
        return made;
    }

    // For the current call only; null before the first Create.
    [[nodiscard]] static BaseSceneController* GetCurrentScene() { return GetState().t.get(); }
    // Disposes the current controller, brings the previous one back and reloads it.
    static void CreatePrevious();

private:
    struct State {
        std::unique_ptr<BaseSceneController> t;
        std::unique_ptr<BaseSceneController> previousScene;
    };
    static State& GetState();
};

}  // namespace SceneFrameWork
