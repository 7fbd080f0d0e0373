/*
 * Holds two scene slots in one shared state: an active scene made on first use and a kept one made
 * when the first object is moved there. LoadScene and UnloadAll change a slot first, then tear the
 * old scene down and bury it inside a Runtime scope, so callbacks of the teardown already see the
 * new state.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/log/log.h"

#include <memory>

namespace engine {
namespace {

struct Scenes {
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> kept;
    // A count rather than a flag, since an OnDestroy may load another scene and so nest a
    // teardown; the end of the inner one must not clear the outer one.
    int tearingDown = 0;
};

Scenes& State() {
    // Never destroyed: the objects in it may be reached from other never-destroyed singletons.
    static Scenes* scenes = new Scenes();  // NOLINT(cppcoreguidelines-owning-memory)
    return *scenes;
}

void TearDown(std::unique_ptr<Scene> scene) {
    if (!scene) {
        return;
    }
    ++State().tearingDown;
    detail::Runtime::TearDown(*scene);
    --State().tearingDown;
    detail::Runtime::Bury(std::move(scene));
}

}  // namespace

Scene& SceneManager::GetActiveScene() {
    auto& state = State();
    if (!state.active) {
        state.active = std::make_unique<Scene>("Main");
    }
    return *state.active;
}

Scene& SceneManager::LoadScene(std::string name) {
    detail::Runtime::Scope scope;
    auto& state = State();
    std::unique_ptr<Scene> old = std::move(state.active);
    state.active = std::make_unique<Scene>(std::move(name));
    Scene& loaded = *state.active;
    TearDown(std::move(old));
    return loaded;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform().Root().gameObject();
    auto& state = State();
    if (!root.m_scene) {
        Log::Error("DontDestroyOnLoad: \"{}\" is a template", root.Name());
        return;
    }
    if (!state.kept) {
        state.kept = std::make_unique<Scene>("DontDestroyOnLoad");
    }
    if (root.m_scene == state.kept.get()) {
        return;
    }
    auto taken = detail::Runtime::Detach(root);
    detail::Runtime::Adopt(std::move(taken), nullptr, state.kept.get());
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> scenes{&GetActiveScene()};
    if (State().kept) {
        scenes.push_back(State().kept.get());
    }
    return scenes;
}

bool SceneManager::IsTearingDown() {
    return State().tearingDown > 0;
}

void SceneManager::UnloadAll() {
    detail::Runtime::Scope scope;
    auto& state = State();
    // The move empties the slot before the teardown starts, so GetActiveScene called from an
    // OnDestroy makes a fresh "Main".
    TearDown(std::move(state.active));
    TearDown(std::move(state.kept));
    detail::Runtime::Clear();
}

}  // namespace engine
