/*
 * Turns each frame's touches into static events that carry the screen point and, except for the
 * stationary one, the object hit there. MobileUpdate first reports touch 0 by its phase, then goes
 * through all touches for those that have just begun, so a new touch 0 raises OnMouseDown and then
 * OnMultiTouch. EditorUpdate feeds the same handlers from the left mouse button. Since the events
 * are static, subscriptions do not depend on an instance and stay until they are removed.
 */
#include "gameplay/input.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/touch.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"

namespace {

engine::Vector3 ScreenPoint(const engine::Touch& touch) {
    return {touch.position.x, touch.position.y, 0};
}

}  // namespace

CInput* CInput::Instance() {
    return m_Instance.Get();
}

CInput& CInput::Create(engine::Transform& parent) {
    if (CInput* live = Instance()) {
        return *live;
    }
    engine::GameObject& object = engine::GameObject::Create("CInputManager", &parent);
    CInput& input = object.AddComponent<CInput>();
    m_Instance = engine::Ref<CInput>(input);
    return input;
}

void CInput::MobileUpdate() {
    const int count = engine::Input::TouchCount();
    if (count == 0) {
        return;
    }
    const engine::Touch primary = engine::Input::GetTouch(0);
    const engine::Vector3 p = ScreenPoint(primary);
    switch (primary.phase) {
        case engine::TouchPhase::Began:
            HanldeMouseDown(p);
            break;
        case engine::TouchPhase::Moved:
            HanldeMouseMove(p);
            break;
        case engine::TouchPhase::Stationary:
            // Carries the point alone, so a finger held still costs no ray cast.
            OnStationary.Invoke(p);
            break;
        case engine::TouchPhase::Ended:
            HanldeMouseUp(p);
            break;
        // A cancelled touch raises nothing: a listener that began a drag on OnMouseDown cannot
        // count on an OnMouseUp.
        case engine::TouchPhase::Canceled:
            break;
    }
    // Tested after the primary events, so a listener added by one of them still gets this frame's
    // new touches.
    if (!OnMultiTouch.HasSubscribers()) {
        return;
    }
    // With one finger resting and a second landing, touch 0 raises OnStationary above and this
    // loop reports index 1 only.
    for (int i = 0; i < count; ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        if (touch.phase == engine::TouchPhase::Began) {
            HandleMultiTouch(i, ScreenPoint(touch));
        }
    }
}

void CInput::EditorUpdate() {
    const engine::Vector3 p = engine::Input::MousePosition();
    if (engine::Input::GetMouseButtonDown(engine::Input::kLeftButton)) {
        // A press also counts as a move at once, unlike a touch that begins. The else keeps that
        // frame from sending the move twice.
        HanldeMouseDown(p);
        HanldeMouseMove(p);
        HandleMultiTouch(0, p);
    } else if (engine::Input::GetMouseButton(engine::Input::kLeftButton)) {
        HanldeMouseMove(p);
    }
    // Not an else branch, so a press and release within one frame raise both down and up.
    if (engine::Input::GetMouseButtonUp(engine::Input::kLeftButton)) {
        HanldeMouseUp(p);
    }
}

// Each handler casts only when someone listens: the cast is the costly part, and no listener
// can tell the difference.
void CInput::HanldeMouseDown(engine::Vector3 mousePos) {
    if (OnMouseDown.HasSubscribers()) {
        OnMouseDown.Invoke(GetRayCastObject(mousePos), mousePos);
    }
}

void CInput::HanldeMouseMove(engine::Vector3 mousePos) {
    if (OnMouseMove.HasSubscribers()) {
        OnMouseMove.Invoke(GetRayCastObject(mousePos), mousePos);
    }
}

void CInput::HanldeMouseUp(engine::Vector3 mousePos) {
    if (OnMouseUp.HasSubscribers()) {
        OnMouseUp.Invoke(GetRayCastObject(mousePos), mousePos);
    }
}

void CInput::HandleMultiTouch(int touchID, engine::Vector3 mousePos) {
    // Tested again for each touch, since a handler may have unsubscribed while MobileUpdate was
    // still in its loop.
    if (OnMultiTouch.HasSubscribers()) {
        OnMultiTouch.Invoke(touchID, GetRayCastObject(mousePos), mousePos);
    }
}

engine::GameObject* CInput::GetRayCastObject(engine::Vector3 mousePos) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        return nullptr;
    }
    const engine::Vector2 world = camera->ScreenToWorldPoint(mousePos).XY();
    // The direction is zero, so this is a test of one point and the infinite length reaches
    // nothing beyond it.
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(world, {0, 0}, engine::Physics2D::kInfinity);
    return hit ? &hit.collider->gameObject() : nullptr;
}
