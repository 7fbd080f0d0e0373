#pragma once

#include <string>

namespace lumora::synth {

// Renders the sound `name` and plays it through the engine's audio layer (a loop `loops` times);
// 0 once it has played, 1 when there is no such sound.
int PlayCommand(const std::string& name, int loops);

}  // namespace lumora::synth
