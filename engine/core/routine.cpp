/*
 * Implements the waits of routines and the way control passes between nested ones. A wait stores
 * the innermost suspended coroutine, its condition and the current frame in the shared RoutineRun;
 * once Due answers true, Resume continues exactly there. Awaiting another routine hands that run
 * to the child, and the child's final suspend hands control back to its parent. Stopping or
 * finishing destroys the root frame, and never while the coroutine is executing.
 */
#include "engine/core/routine.h"

#include "engine/core/routine_run.h"
#include "engine/core/time.h"
#include "engine/log/log.h"

#include <utility>

namespace engine {
namespace {

// Absorbs the rounding of summed frame times, so a wait of exactly n frames takes n frames.
constexpr double kTimeSlack = 1e-6;

}  // namespace

// The source is left with an empty handle, so each frame is destroyed by one owner only.
Routine::Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) {
            m_handle.destroy();
        }
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) {
        m_handle.destroy();
    }
}

void Routine::Suspend::await_suspend(Handle handle) const {
    detail::RoutineRun* run = handle.promise().run;
    run->resume = handle;
    run->ready = ready;
    // Due compares against this frame, so a condition that already holds still waits for the next
    // one.
    run->waitFrame = Time::FrameCount();
}

std::coroutine_handle<> Routine::Nested::await_suspend(Handle parent) const noexcept {
    // The child records its waits in the parent's run, so the run always resumes the innermost
    // routine. Returning the handle transfers control directly to the child instead of nesting a
    // resume call on the stack.
    child.promise().continuation = parent;
    child.promise().run = parent.promise().run;
    return child;
}

std::coroutine_handle<> Routine::promise_type::Final::await_suspend(Handle handle) const noexcept {
    promise_type& promise = handle.promise();
    // A stopped routine does not go back to the routine that awaited it.
    if (promise.continuation && !(promise.run && promise.run->stopRequested)) {
        promise.run->resume = promise.continuation;
        return promise.continuation;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    Log::Error("A routine ended with an exception");
    if (run) {
        // The exception ends here and is not passed to an awaiting routine. The stop flag makes
        // the final suspend skip the parent, and Resume then finishes the whole run.
        run->stopRequested = true;
    }
}

Routine::Suspend Routine::promise_type::await_transform(WaitForSeconds wait) {
    // The deadline is fixed when the wait begins. Sixty frames of 1/60 s may sum to slightly less
    // than 1, and the slack keeps that from costing a 61st frame.
    double until = Time::GameTimeAsDouble() + wait.seconds;
    return {[until] { return Time::GameTimeAsDouble() + kTimeSlack >= until; }};
}

Routine::Suspend Routine::promise_type::await_transform(WaitForRealSeconds wait) {
    double until = Time::RealtimeSinceStartupAsDouble() + wait.seconds;
    return {[until] { return Time::RealtimeSinceStartupAsDouble() + kTimeSlack >= until; }};
}

Routine::Suspend Routine::promise_type::await_transform(WaitUntil wait) {
    return {std::move(wait.predicate)};
}

Routine::Suspend Routine::promise_type::await_transform(WaitForNextFrame /*wait*/) {
    return {};
}

Routine::Nested Routine::promise_type::await_transform(Routine&& routine) {
    // Only borrows the handle. A temporary Routine lives in the awaiting coroutine's frame until
    // the await ends, so destroying the parent also destroys the child.
    return {routine.m_handle};
}

Routine::Nested Routine::promise_type::await_transform(Routine& routine) {
    return {routine.m_handle};
}

namespace detail {

void RoutineRun::Resume() {
    running = true;
    // The old condition and handle are cleared before resuming, because the next wait reached
    // inside resume() writes new ones.
    ready = nullptr;
    std::coroutine_handle<> handle = std::exchange(resume, {});
    handle.resume();
    running = false;
    // A stop asked for during the run takes effect here, where the coroutine is suspended;
    // destroying an executing coroutine is undefined behaviour.
    if (stopRequested || root.Done()) {
        Finish();
    }
}

void RoutineRun::Stop() {
    if (running) {
        stopRequested = true;
    } else {
        Finish();
    }
}

bool RoutineRun::Due() const {
    // The condition is tested last, so a predicate is not called in the frame where its wait
    // began: a wait started in frame 10 is first tested in frame 11.
    return !finished && resume && Time::FrameCount() > waitFrame && (!ready || ready());
}

void RoutineRun::Finish() {
    finished = true;
    ready = nullptr;
    resume = {};
    // Replacing the root destroys its frame and runs the destructors of its locals. The handle
    // into that frame is cleared first, and the run already counts as finished by then.
    root = Routine();
}

}  // namespace detail
}  // namespace engine
