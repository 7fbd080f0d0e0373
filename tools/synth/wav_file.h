#pragma once

#include "tools/synth/rendered_sound.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace lumora::synth {

// A RIFF/WAVE file of 16-bit little-endian PCM at kSampleRate.
std::vector<std::uint8_t> EncodeWav(const RenderedSound& sound);

// Writes the file beside its place and renames it into place, so a reader never sees half a
// file. False (and a logged error) when it cannot.
bool WriteWav(const std::filesystem::path& path, const RenderedSound& sound);

}  // namespace lumora::synth
