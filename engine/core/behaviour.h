#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

#include <memory>
#include <vector>

namespace engine {

class Collider2D;
class Engine;

// A component with an enabled flag, called by the engine's loop.
//
// Order of callbacks, for a behaviour on an object in a scene:
//  - Awake: once, when it is added to an active object, or when its object first becomes active
//    in the hierarchy (for copies, once the whole copy is in place).
//  - OnEnable: right after Awake, and each time it becomes enabled and active again.
//  - Start: once, in the start phase of the next frame in which it is enabled and active, before
//    its first FixedUpdate or Update.
//  - FixedUpdate (each physics step), Update, LateUpdate: every frame while enabled and active.
//  - OnDisable: when it is disabled, its object is deactivated, or it is destroyed.
//  - OnDestroy: last, when it is destroyed or its scene is torn down. A scene being torn down
//    calls OnDestroy only (no OnDisable).
// On templates (objects outside every scene) nothing is ever called.
// Deactivating the object ends the behaviour's routines; disabling the behaviour does not.
class Behaviour : public Component {
public:
    Behaviour();
    // Copies the enabled flag; the copy has not been awoken or started and runs no routines.
    Behaviour(const Behaviour& other);
    ~Behaviour() override;

    [[nodiscard]] bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    [[nodiscard]] bool IsActiveAndEnabled() const;

    // Runs `routine` now up to its first wait, then resumes it each frame after Update until it
    // ends, is stopped, or this behaviour's object is deactivated or destroyed. Logs an error and
    // answers a null handle when the object is not active in a scene.
    RoutineHandle StartRoutine(Routine routine);
    // Safe from inside the routine itself; it is not resumed again.
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // Called by the physics module when another collider starts touching this object's trigger.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}

private:
    friend class detail::Runtime;
    friend class Engine;
    void TickRoutines();

    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableSent = false;
    bool m_registered = false;
    std::vector<std::unique_ptr<detail::RoutineRun>> m_routines;
};

}  // namespace engine
