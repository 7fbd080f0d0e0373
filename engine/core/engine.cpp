/*
 * Drives the frame loop: Run repeats RunFrames(1), which waits on the installed clock for the turn
 * held in m_nextFrameAt and then has Frame take modules and behaviours through their phases. Quit
 * only sets a flag that Run reads between frames, and Shutdown does its work once, whoever calls
 * it first. Handlers may add or destroy behaviours during a pass, so the loops go by index and
 * look up each entry afresh.
 */
#include "engine/core/engine.h"

#include "engine/core/behaviour.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/time/clock.h"

#include <algorithm>

namespace engine {
namespace {

Engine* g_current = nullptr;

// How long an idle tick waits when no frame rate is set.
constexpr double kIdleWait = 0.1;

// Calls `fn` on every awoken behaviour that passes `filter`, in the order they woke. Behaviours
// woken meanwhile wait for the next pass; destroyed ones are skipped.
template <class Filter, class Fn>
void EachBehaviour(Filter filter, Fn fn) {
    auto& list = detail::Runtime::Get().behaviours;
    std::size_t count = list.size();
    // The second bound covers a list that gets shorter during the pass.
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        Behaviour* behaviour = list[i].Get();
        if (behaviour && filter(*behaviour)) {
            fn(*behaviour);
        }
    }
}

bool Running(const Behaviour& b) {
    return b.IsActiveAndEnabled();
}

// Wider than Running: it lets disabled behaviours through as well, as long as their object is
// active.
bool Live(const Behaviour& b) {
    return b.gameObject().ActiveInHierarchy();
}

}  // namespace

Engine::Engine() {
    if (g_current) {
        Log::Error("A second engine replaces the first as the current one");
    }
    g_current = this;
    double now = Clock::Installed().Now();
    Time::Reset(now);
    m_nextFrameAt = now + FrameInterval();
}

Engine::~Engine() {
    Shutdown();
    // Destroys the last module added first, so a module can rely on earlier ones until it is gone.
    while (!m_modules.empty()) {
        m_modules.pop_back();
    }
    // A later engine may have taken the place; its pointer must survive this one's end.
    if (g_current == this) {
        g_current = nullptr;
    }
}

Engine* Engine::Current() {
    return g_current;
}

void Engine::Frame() {
    Time::BeginFrame(Clock::Installed().Now());
    {
        detail::Runtime::Scope scope;
        for (auto& module : m_modules) {
            module->OnInput();
        }
        // Runs as many times as steps are due, which may be none. It comes before the start phase,
        // so a behaviour started in this frame gets its first FixedUpdate in a later one.
        while (Time::TakeFixedStep()) {
            Time::SetInFixedStep(true);
            EachBehaviour([](const Behaviour& b) { return b.m_started && Running(b); },
                          [](Behaviour& b) { b.FixedUpdate(); });
            for (auto& module : m_modules) {
                module->OnFixedStep(Time::FixedDeltaTime());
            }
            Time::SetInFixedStep(false);
        }
        // Behaviours woken during the start phase start in it too.
        auto& list = detail::Runtime::Get().behaviours;
        for (std::size_t i = 0; i < list.size(); ++i) {
            Behaviour* behaviour = list[i].Get();
            if (behaviour && !behaviour->m_started && Running(*behaviour)) {
                behaviour->m_started = true;
                behaviour->Start();
            }
        }
        EachBehaviour([](const Behaviour& b) { return b.m_started && Running(b); },
                      [](Behaviour& b) { b.Update(); });
        // Filtered by Live, not Running, so that disabling a behaviour leaves its routines going.
        EachBehaviour(Live, [](Behaviour& b) { b.TickRoutines(); });
        for (auto& module : m_modules) {
            module->OnAfterRoutines();
        }
        EachBehaviour([](const Behaviour& b) { return b.m_started && Running(b); },
                      [](Behaviour& b) { b.LateUpdate(); });
        detail::Runtime::ProcessPendingDestroys();
        detail::Runtime::Compact();
    }
    detail::Runtime::Scope scope;
    for (auto& module : m_modules) {
        module->OnRender();
    }
}

double Engine::FrameInterval() const {
    // A rate of 30 gives about 0.033 s; a rate of 0 gives 0, and the next turn is then due at
    // once.
    return m_targetFrameRate > 0 ? 1.0 / m_targetFrameRate : 0.0;
}

void Engine::WaitUntil(double when) {
    Clock& clock = Clock::Installed();
    double now = clock.Now();
    if (when <= now) {
        return;
    }
    clock.Sleep(when - now);
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        double interval = FrameInterval();
        if (!m_runInBackground && !m_focused) {
            double now = Clock::Installed().Now();
            // With no rate set the interval is 0, and without kIdleWait the idle loop would spin.
            WaitUntil(now + (interval > 0 ? interval : kIdleWait));
            m_nextFrameAt = Clock::Installed().Now() + interval;
            continue;
        }
        WaitUntil(m_nextFrameAt);
        Frame();
        // Behind by more than a frame: start counting afresh rather than rush to catch up.
        m_nextFrameAt = std::max(m_nextFrameAt + interval, Clock::Installed().Now());
    }
}

void Engine::Run() {
    while (!m_quitRequested) {
        RunFrames(1);
    }
    Shutdown();
}

void Engine::Shutdown() {
    if (m_shutDown) {
        return;
    }
    // Set before any handler runs, so a Shutdown called from one of them returns at once.
    m_shutDown = true;
    {
        detail::Runtime::Scope scope;
        EachBehaviour(Live, [](Behaviour& b) { b.OnApplicationQuit(); });
    }
    for (auto& module : m_modules) {
        module->OnShutdown();
    }
    SceneManager::UnloadAll();
}

void Engine::NotifyPause(bool paused) {
    m_paused = paused;
    detail::Runtime::Scope scope;
    EachBehaviour(Live, [paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Engine::NotifyFocus(bool focused) {
    m_focused = focused;
    detail::Runtime::Scope scope;
    EachBehaviour(Live, [focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

}  // namespace engine
