#pragma once

#include "engine/core/engine_module.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// The frame loop. One engine at a time; it resets game time when made and tears every scene
// down when it goes. One frame, in order:
//   1. time advances from the installed clock;
//   2. modules' OnInput;
//   3. each physics step due (every 0.02 s of scaled time): behaviours' FixedUpdate, then
//      modules' OnFixedStep;
//   4. Start of behaviours not yet started;
//   5. Update;
//   6. routines;
//   7. modules' OnAfterRoutines (tweens);
//   8. LateUpdate;
//   9. deferred destruction (Destroy);
//  10. modules' OnRender.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that lives now, or null.
    [[nodiscard]] static Engine* Current();

    template <class T, class... Args>
    T& AddModule(Args&&... args) {
        auto module = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *module;
        m_modules.push_back(std::move(module));
        return added;
    }
    // The first module that is a T, or null.
    template <class T>
    [[nodiscard]] T* GetModule() const {
        for (auto& module : m_modules) {
            if (auto* found = dynamic_cast<T*>(module.get())) {
                return found;
            }
        }
        return nullptr;
    }

    // Runs one frame now, whatever the pacing.
    void Frame();
    // Waits for each frame's turn (a virtual clock is advanced instead of waited on) and runs
    // it, `count` times. An idle tick (no focus, not running in the background) counts as one.
    void RunFrames(int count);
    // Runs paced frames until Quit(), then shuts down.
    void Run();
    // Ends Run() after the current frame.
    void Quit() { m_quitRequested = true; }
    [[nodiscard]] bool QuitRequested() const { return m_quitRequested; }
    // Delivers OnApplicationQuit to every live behaviour, lets modules know, and tears every
    // scene down. Runs once; the destructor calls it when nobody did.
    void Shutdown();

    // 30 unless set; 0 or less means as fast as possible.
    void SetTargetFrameRate(int framesPerSecond) { m_targetFrameRate = framesPerSecond; }
    [[nodiscard]] int TargetFrameRate() const { return m_targetFrameRate; }
    // When false, frames are skipped (and the loop only waits) while the application has no
    // focus.
    void SetRunInBackground(bool run) { m_runInBackground = run; }
    [[nodiscard]] bool RunInBackground() const { return m_runInBackground; }

    // The platform's notifications, passed to every live behaviour.
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    [[nodiscard]] bool IsPaused() const { return m_paused; }
    [[nodiscard]] bool HasFocus() const { return m_focused; }

private:
    void WaitUntil(double when);
    [[nodiscard]] double FrameInterval() const;

    std::vector<std::unique_ptr<EngineModule>> m_modules;
    int m_targetFrameRate = 30;
    bool m_runInBackground = true;
    bool m_paused = false;
    bool m_focused = true;
    bool m_quitRequested = false;
    bool m_shutDown = false;
    double m_nextFrameAt = 0;
};

}  // namespace engine
