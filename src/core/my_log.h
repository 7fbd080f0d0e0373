#pragma once

#include "engine/math/vector.h"

#include <string_view>

// The game's own log facade, silent by design: the messages the game does show go to
// engine::Log directly.
class MyLog {
public:
    MyLog() = delete;

    static void Log(std::string_view msg);
    static void LogWarning(std::string_view msg);
    static void LogError(std::string_view msg);
    static void DebugVector3(engine::Vector3 v);
};
