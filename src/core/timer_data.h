#pragma once

#include "core/abs_timer_data.h"

#include <functional>
#include <utility>

namespace Kest::Util {

class TimerData final : public AbsTimerData {
public:
    void SetAction(std::function<void()> action) override { m_action = std::move(action); }

    // A record without an action runs nothing.
    void DoAction() override {
        if (m_action) {
            m_action();
        }
    }

private:
    std::function<void()> m_action;
};

}  // namespace Kest::Util
