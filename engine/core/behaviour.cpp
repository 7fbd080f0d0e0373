/*
 * Holds a behaviour's enabled flag and runs its routines. A flag change is handed to
 * detail::Runtime::Sync, while StartRoutine resumes a new run at once and leaves the later steps
 * to TickRoutines. Runs that finish stay in m_routines until TickRoutines has walked the whole
 * list.
 */
#include "engine/core/behaviour.h"

#include "engine/core/game_object.h"
#include "engine/core/routine_run.h"
#include "engine/core/runtime.h"
#include "engine/log/log.h"

namespace engine {
namespace {

std::uint64_t g_lastRoutineId = 0;

}  // namespace

Behaviour::Behaviour(const Behaviour& other) : Component(other), m_enabled(other.m_enabled) {}

Behaviour::Behaviour() = default;

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    detail::Runtime::Sync(*this);
}

bool Behaviour::IsActiveAndEnabled() const {
    return m_enabled && gameObject().ActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!gameObject().GetScene() || !gameObject().ActiveInHierarchy()) {
        Log::Error("Routine not started: \"{}\" is not active in a scene", Name());
        return {};
    }
    if (routine.Done()) {
        return {};
    }
    detail::Runtime::Scope scope;
    auto run = std::make_unique<detail::RoutineRun>();
    // Incremented first, so the first id given is 1. The counter is shared by all behaviours, so
    // two of them don't hand out the same id.
    run->id = ++g_lastRoutineId;
    run->root = std::move(routine);
    run->root.m_handle.promise().run = run.get();
    run->resume = run->root.m_handle;
    // Taken before the move empties `run`. It stays good even if the routine starts others and the
    // vector reallocates, because the run itself is on the heap.
    detail::RoutineRun& started = *run;
    m_routines.push_back(std::move(run));
    RoutineHandle handle{started.id};
    started.Resume();
    return handle;
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    for (auto& run : m_routines) {
        if (run->id == handle.id && !run->finished) {
            run->Stop();
            return;
        }
    }
}

void Behaviour::StopAllRoutines() {
    for (std::size_t i = 0; i < m_routines.size(); ++i) {
        m_routines[i]->Stop();
    }
}

void Behaviour::TickRoutines() {
    // Routines started meanwhile are appended; a unique_ptr keeps each run where it is.
    for (std::size_t i = 0; i < m_routines.size(); ++i) {
        detail::RoutineRun* run = m_routines[i].get();
        if (run->Due()) {
            run->Resume();
        }
    }
    // Erased only after the loop, since erasing inside it would shift the indexes.
    std::erase_if(m_routines, [](auto& run) { return run->finished; });
}

}  // namespace engine
