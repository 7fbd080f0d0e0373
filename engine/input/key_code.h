#pragma once

namespace engine {

// The keys the game reads. Escape is also the phone's back key.
enum class KeyCode { None, Escape, Space, Return };

}  // namespace engine
