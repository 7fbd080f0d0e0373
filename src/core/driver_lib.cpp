/*
 * Tracks the latest awoken behaviour in one shared reference, and queues actions on the timer heap
 * without needing a live instance.
 */
#include "core/driver_lib.h"

#include "core/timer_heap.h"
#include "engine/core/ref.h"

#include <utility>

namespace {

engine::Ref<DriverLib>& LiveInstance() {
    static engine::Ref<DriverLib> m_instance;
    return m_instance;
}

}  // namespace

DriverLib* DriverLib::Instance() {
    return LiveInstance().Get();
}

void DriverLib::Invoke(std::function<void()> action) {
    Kest::Util::TimerHeap::AddTimer(0, 0, std::move(action));
}

void DriverLib::Awake() {
    LiveInstance() = engine::Ref<DriverLib>(this);
}

void DriverLib::OnDestroy() {
    // An older instance destroyed after a newer one awoke must not clear the newer one's
    // reference.
    if (LiveInstance().Get() == this) {
        LiveInstance().Reset();
    }
}
