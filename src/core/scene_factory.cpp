#include "core/scene_factory.h"

namespace SceneFrameWork {

SceneFactory::State& SceneFactory::GetState() {
    // Never destroyed, like the singletons: a controller outlives the engine's last frame.
    static State* state = new State();  // NOLINT(cppcoreguidelines-owning-memory)
    return *state;
}

void SceneFactory::CreatePrevious() {
    State& state = GetState();
    if (state.t) {
        state.t->Dispose();
    }
    std::swap(state.t, state.previousScene);
    if (state.t) {
        state.t->Reload();
    }
}

}  // namespace SceneFrameWork
