#pragma once

#include "engine/core/behaviour.h"

#include <functional>
#include <string_view>

// The in-house library's own behaviour, independent of the game's driver: it hands actions to
// the main thread through the timer heap.
class DriverLib : public engine::Behaviour {
public:
    static constexpr std::string_view FileName = "KestRes";

    // The last one awoken, while it lives; null otherwise.
    [[nodiscard]] static DriverLib* Instance();

    // Runs `action` on the main thread at the next timer pump at least 1 ms from now.
    static void Invoke(std::function<void()> action);

    void Awake() override;
    void OnDestroy() override;
};
