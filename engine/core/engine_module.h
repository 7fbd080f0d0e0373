#pragma once

namespace engine {

// A part of the engine built outside engine/core (input, physics, tweens, render) plugs into the
// frame through these hooks, called in the order the modules were added:
//   OnInput -> [per physics step: behaviours' FixedUpdate -> OnFixedStep] -> Start -> Update
//   -> routines -> OnAfterRoutines -> LateUpdate -> deferred destruction -> OnRender.
class EngineModule {
public:
    EngineModule() = default;
    EngineModule(const EngineModule&) = delete;
    EngineModule& operator=(const EngineModule&) = delete;
    virtual ~EngineModule() = default;

    virtual void OnInput() {}
    // `dt` is the fixed step in scaled seconds.
    virtual void OnFixedStep(float /*dt*/) {}
    virtual void OnAfterRoutines() {}
    virtual void OnRender() {}
    // After the last frame, before the scenes are torn down.
    virtual void OnShutdown() {}
};

}  // namespace engine
