#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace engine {

// Length in seconds of WAV (PCM, float, A-law, mu-law) or Ogg (Vorbis, Opus) bytes, read from
// their headers and page positions without decoding, so a run without a sound card still knows how
// long every clip lasts. Answers nullopt, with the reason in `error`, for anything else.
[[nodiscard]] std::optional<double> MeasureAudioLength(std::span<const std::byte> bytes,
                                                       std::string& error);

}  // namespace engine
