#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lumora::synth {

// Renders the named sounds (all of them when `names` is empty) into `dir` as "<name>.x.wav",
// several at a time. A full render also removes "*.x.wav" files of sounds that no longer exist,
// so nothing stale is packed. False (with the reasons logged) when a name is unknown, a sound
// cannot be built or a file cannot be written; the other sounds are still written.
bool RenderSounds(const std::filesystem::path& dir, const std::vector<std::string>& names);

}  // namespace lumora::synth
