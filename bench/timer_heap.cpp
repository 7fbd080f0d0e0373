// The timer heap against a plain std::priority_queue of std::function doing the same work, each
// with 10,000 timers pending: the cost per tick of adding and running one one-shot timer, and of
// running (and requeueing) one of 10,000 repeating timers.
#include "core/timer_heap.h"
#include "engine/time/clock.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

namespace {

constexpr int kPending = 10000;
constexpr std::uint32_t kFarAway = 1U << 30;  // ms: never due while a benchmark runs

using Kest::Util::TimerHeap;

// The baseline: the same records in a standard binary heap, on a plain millisecond counter.
class BaselineHeap {
public:
    std::uint32_t AddTimer(std::uint32_t start, std::int32_t interval, std::function<void()> fn) {
        m_queue.push(
            {static_cast<std::uint64_t>(start + m_tick + 1U), ++m_nextId, interval, std::move(fn)});
        return m_nextId;
    }

    void Tick(std::uint32_t elapsed) {
        m_tick += elapsed;
        while (!m_queue.empty() && m_queue.top().due <= m_tick) {
            Entry e = m_queue.top();
            m_queue.pop();
            if (e.interval > 0) {
                e.due += static_cast<std::uint64_t>(e.interval);
                m_queue.push(e);
            }
            if (e.fn) {
                e.fn();
            }
        }
    }

private:
    struct Entry {
        std::uint64_t due;
        std::uint32_t id;
        std::int32_t interval;
        std::function<void()> fn;
        bool operator>(const Entry& o) const { return due > o.due; }
    };
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> m_queue;
    std::uint32_t m_tick = 0;
    std::uint32_t m_nextId = 0;
};

void BM_TimerHeapOneShot(benchmark::State& state) {
    auto& clock = engine::VirtualClock::InstallNew();
    TimerHeap::ResetForTests();
    TimerHeap::Tick();
    for (int i = 0; i < kPending; ++i) {
        TimerHeap::AddTimer(kFarAway, 0, [] {});
    }
    std::int64_t runs = 0;
    for (auto _ : state) {
        TimerHeap::AddTimer(0, 0, [&runs] { ++runs; });
        clock.Advance(0.001);
        TimerHeap::Tick();
    }
    benchmark::DoNotOptimize(runs);
    state.SetItemsProcessed(runs);
}
BENCHMARK(BM_TimerHeapOneShot);

void BM_BaselineOneShot(benchmark::State& state) {
    BaselineHeap heap;
    for (int i = 0; i < kPending; ++i) {
        heap.AddTimer(kFarAway, 0, [] {});
    }
    std::int64_t runs = 0;
    for (auto _ : state) {
        heap.AddTimer(0, 0, [&runs] { ++runs; });
        heap.Tick(1);
    }
    benchmark::DoNotOptimize(runs);
    state.SetItemsProcessed(runs);
}
BENCHMARK(BM_BaselineOneShot);

// 10,000 repeating timers, one due every millisecond: each tick runs and requeues exactly one.
void BM_TimerHeapRepeating(benchmark::State& state) {
    auto& clock = engine::VirtualClock::InstallNew();
    TimerHeap::ResetForTests();
    TimerHeap::Tick();
    std::int64_t runs = 0;
    for (int i = 0; i < kPending; ++i) {
        TimerHeap::AddTimer(static_cast<std::uint32_t>(i), kPending, [&runs] { ++runs; });
    }
    for (auto _ : state) {
        clock.Advance(0.001);
        TimerHeap::Tick();
    }
    benchmark::DoNotOptimize(runs);
    state.SetItemsProcessed(runs);
}
BENCHMARK(BM_TimerHeapRepeating);

void BM_BaselineRepeating(benchmark::State& state) {
    BaselineHeap heap;
    std::int64_t runs = 0;
    for (int i = 0; i < kPending; ++i) {
        heap.AddTimer(static_cast<std::uint32_t>(i), kPending, [&runs] { ++runs; });
    }
    for (auto _ : state) {
        heap.Tick(1);
    }
    benchmark::DoNotOptimize(runs);
    state.SetItemsProcessed(runs);
}
BENCHMARK(BM_BaselineRepeating);

}  // namespace

BENCHMARK_MAIN();
