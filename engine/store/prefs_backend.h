#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// A stored preference: a string or a 32-bit integer, as the game writes them.
using PrefValue = std::variant<std::string, std::int32_t>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

// Everything changed since the last save: when `clearAll` is set every saved key goes first; then
// each key in `keys` is set (a value) or removed (no value).
struct PrefChanges {
    bool clearAll = false;
    std::map<std::string, std::optional<PrefValue>, std::less<>> keys;

    [[nodiscard]] bool Empty() const { return !clearAll && keys.empty(); }
};

// Where the preference store keeps its entries between runs.
class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;

    // The saved entries.
    [[nodiscard]] virtual PrefMap Load() const = 0;
    // Keeps all of `changes` or, on failure (logged), none of them.
    [[nodiscard]] virtual bool Commit(const PrefChanges& changes) = 0;
    // True when the saved data was found damaged at opening and the backend started empty.
    [[nodiscard]] virtual bool WasReset() const { return false; }
};

}  // namespace engine
