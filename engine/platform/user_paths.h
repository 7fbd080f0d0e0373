#pragma once

#include <filesystem>

namespace engine {

// The user's folders for the game, after the XDG base directory rules: an XDG variable counts only
// when it holds an absolute path, else the folder under the home directory is used. Each answer
// ends in "lumora"; an empty path means no home directory could be found.
class UserPaths {
public:
    // Saved progress: the data-home override, else $XDG_DATA_HOME/lumora, else
    // ~/.local/share/lumora.
    static std::filesystem::path DataHome();
    // $XDG_CONFIG_HOME/lumora, else ~/.config/lumora.
    static std::filesystem::path ConfigHome();
    // Logs: $XDG_STATE_HOME/lumora, else ~/.local/state/lumora.
    static std::filesystem::path StateHome();

    // The program's --data-home: used as given (made absolute), with no "lumora" added. An empty
    // path removes the override.
    static void SetDataHomeOverride(const std::filesystem::path& path);
};

}  // namespace engine
