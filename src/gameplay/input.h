#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Turns touches into class-wide events naming the scene object under the finger (null when
// there is none). Positions are screen points in logical pixels, origin bottom-left, z = 0. The
// object pointers are good for the handler's call only.
class CInput : public engine::Behaviour {
public:
    // The primary touch (touch 0) began, moved, is held still, ended.
    static inline engine::Event<engine::GameObject*, engine::Vector3> OnMouseDown;
    static inline engine::Event<engine::GameObject*, engine::Vector3> OnMouseMove;
    static inline engine::Event<engine::GameObject*, engine::Vector3> OnMouseUp;
    static inline engine::Event<engine::Vector3> OnStationary;
    // A touch began, for every touch, with its index in this frame's touch list.
    static inline engine::Event<int, engine::GameObject*, engine::Vector3> OnMultiTouch;

    // The live one, or null before Create (and once its object is gone).
    [[nodiscard]] static CInput* Instance();
    // Makes "CInputManager" under `parent` (the root's object, so it outlives scene loads) with
    // this behaviour on it, unless one lives already; answers the live one.
    static CInput& Create(engine::Transform& parent);

    void Update() override { MobileUpdate(); }

    void MobileUpdate();
    // The same events from the left mouse button; nothing calls it on its own, since the mouse
    // already is touch 0.
    void EditorUpdate();

    void HanldeMouseDown(engine::Vector3 mousePos);
    void HanldeMouseMove(engine::Vector3 mousePos);
    void HanldeMouseUp(engine::Vector3 mousePos);
    void HandleMultiTouch(int touchID, engine::Vector3 mousePos);

    // The object of the 2D collider under the screen point, or null (also without a main
    // camera).
    [[nodiscard]] static engine::GameObject* GetRayCastObject(engine::Vector3 mousePos);

private:
    static inline engine::Ref<CInput> m_Instance;
};
