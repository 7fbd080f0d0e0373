#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Behaviour;

namespace detail {
struct RoutineRun;
}

// Resumes after `seconds` of scaled game time (never while the time scale is 0).
struct WaitForSeconds {
    float seconds;
};
// Resumes after `seconds` of real time, whatever the time scale.
struct WaitForRealSeconds {
    float seconds;
};
// Resumes in the first frame (after this one) in which `predicate` answers true.
struct WaitUntil {
    std::function<bool()> predicate;
};
// Resumes in the next frame.
struct WaitForNextFrame {};

// A C++20 coroutine run by a behaviour (Behaviour::StartRoutine). Every wait lasts at least one
// frame; waiting routines are resumed once per frame after Update. `co_await OtherRoutine()` runs
// the other routine to its end first. Lazy: nothing runs until it is started or awaited.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct Suspend {
        std::function<bool()> ready;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle handle) const;
        void await_resume() const noexcept {}
    };

    struct Nested {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineRun* run = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct Final {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle handle) const noexcept;
            void await_resume() const noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        Suspend await_transform(WaitForSeconds wait);
        Suspend await_transform(WaitForRealSeconds wait);
        Suspend await_transform(WaitUntil wait);
        Suspend await_transform(WaitForNextFrame wait);
        Nested await_transform(Routine&& routine);
        Nested await_transform(Routine& routine);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // Destroys the coroutine's frame (and with it any routine it is awaiting).
    ~Routine();

    [[nodiscard]] bool Done() const { return !m_handle || m_handle.done(); }

private:
    friend class Behaviour;
    friend struct detail::RoutineRun;
    explicit Routine(Handle handle) : m_handle(handle) {}
    Handle m_handle;
};

// Names a started routine, for StopRoutine. Null when the routine could not start.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
