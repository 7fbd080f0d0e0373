#include "services/sound_name.h"

#include <spdlog/fmt/fmt.h>

#include <cstdint>

namespace {

// The digits are padded, not the sign: -5 gives "-05", as "{0:00}" writes it.
std::string TwoDigits(int id) {
    const auto magnitude = static_cast<std::int64_t>(id);
    return magnitude < 0 ? fmt::format("-{:02}", -magnitude) : fmt::format("{:02}", magnitude);
}

}  // namespace

std::string Sound_Name::GetSoundName(int id) {
    return "SE-" + TwoDigits(id);
}

std::string Sound_Name::GetBGMName(int id) {
    return "BGM-" + TwoDigits(id);
}
