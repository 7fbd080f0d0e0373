#include "core/timer_heap.h"

#include "core/keyed_priority_queue.h"
#include "core/timer_data.h"
#include "engine/time/stopwatch.h"

#include <atomic>
#include <limits>
#include <mutex>
#include <utility>

namespace Kest::Util {
namespace {

struct State {
    std::mutex m_queueLock;
    MS::KeyedPriorityQueue<std::uint32_t, std::unique_ptr<AbsTimerData>, std::uint64_t> m_queue;
    engine::Stopwatch m_stopWatch;
    // Atomic so that a timer added from another thread is no data race; only the queue needs
    // the lock.
    std::atomic<std::uint32_t> m_nNextTimerId{0};
    std::atomic<std::uint32_t> m_unTick{0};
};

State& GetState() {
    // Never destroyed: timers may still be added while other statics shut down.
    static State* state = new State();  // NOLINT(cppcoreguidelines-owning-memory)
    return *state;
}

}  // namespace

std::uint32_t TimerHeap::AddTimer(std::uint32_t start, std::int32_t interval,
                                  std::function<void()> action) {
    State& s = GetState();
    auto p = std::make_unique<TimerData>();
    p->SetNInterval(interval);
    p->SetNTimerId(s.m_nNextTimerId.fetch_add(1) + 1);
    // 32-bit on purpose: the clock is a 32-bit count, and the +1 keeps a new timer out of the
    // Tick that is running.
    const std::uint32_t due = start + s.m_unTick.load() + 1U;
    p->SetUnNextTick(due);
    p->SetAction(std::move(action));
    return AddTimer(std::move(p));
}

std::uint32_t TimerHeap::AddTimer(std::unique_ptr<AbsTimerData> p) {
    if (!p) {
        return 0;
    }
    State& s = GetState();
    const std::uint32_t id = p->NTimerId();
    const std::uint64_t due = p->UnNextTick();
    const std::lock_guard lock(s.m_queueLock);
    s.m_queue.Enqueue(id, std::move(p), due);
    return id;
}

void TimerHeap::Tick() {
    State& s = GetState();
    s.m_unTick.fetch_add(static_cast<std::uint32_t>(s.m_stopWatch.ElapsedMilliseconds()));
    s.m_stopWatch.Restart();
    const std::uint64_t now = s.m_unTick.load();

    for (;;) {
        std::unique_ptr<AbsTimerData> oneShot;
        AbsTimerData* p = nullptr;
        {
            // Peek and Dequeue under one lock, so a timer added from elsewhere in between cannot
            // make us take a record other than the one we checked.
            const std::lock_guard lock(s.m_queueLock);
            if (s.m_queue.Count() == 0 || now < s.m_queue.Peek()->UnNextTick()) {
                break;
            }
            oneShot = s.m_queue.Dequeue();
            p = oneShot.get();
            if (p->NInterval() > 0) {
                // Counted from the previous due time, and queued before the action runs, so a
                // late timer catches up once per missed interval.
                p->SetUnNextTick(p->UnNextTick() + static_cast<std::uint64_t>(p->NInterval()));
                s.m_queue.Enqueue(p->NTimerId(), std::move(oneShot), p->UnNextTick());
            }
        }
        p->DoAction();
    }
}

std::uint32_t TimerHeap::MillisecondsFromSeconds(float seconds) {
    // Multiplied in float, as the delays are given: 0.7 s reads 700 ms, not 699.
    const float milliseconds = seconds * 1000.0F;
    if (!(milliseconds > 0.0F)) {
        return 0;
    }
    constexpr float kLimit = 4294967296.0F;  // 2^32
    if (milliseconds >= kLimit) {
        return std::numeric_limits<std::uint32_t>::max();
    }
    return static_cast<std::uint32_t>(milliseconds);
}

void TimerHeap::ResetForTests() {
    State& s = GetState();
    const std::lock_guard lock(s.m_queueLock);
    while (s.m_queue.Count() > 0) {
        s.m_queue.Dequeue();
    }
    s.m_stopWatch.Reset();
    s.m_nNextTimerId = 0;
    s.m_unTick = 0;
}

}  // namespace Kest::Util
