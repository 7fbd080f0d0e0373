#pragma once

#include "engine/event/guard.h"

namespace engine {
class GameObject;
}

// The owner of one phase of the game (initialisation, home, battle). Exactly one is current; the
// scene factory makes it and disposes it. Guarded, so delayed actions and load callbacks that
// reach a controller can tell whether it is still there.
class BaseSceneController : public engine::Guarded {
public:
    BaseSceneController(const BaseSceneController&) = delete;
    BaseSceneController& operator=(const BaseSceneController&) = delete;
    ~BaseSceneController() override = default;

    // Adds the listeners.
    virtual void Init(unsigned sceneID);
    // Removes the listeners.
    virtual void Dispose();
    virtual void LoadedAll() {}
    virtual void Reload() {}
    virtual void AddListeners() {}
    virtual void RemoveListeners() {}

    // The loaded scene's root object, for the current call only; null when this phase has none.
    [[nodiscard]] virtual engine::GameObject* GetSceneObj() const { return nullptr; }

protected:
    BaseSceneController() = default;
};
