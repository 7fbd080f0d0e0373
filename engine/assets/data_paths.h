#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Where the packaged containers live. Both folders default to siblings of the running
// executable ("data" and "builtin"); the program's command line may point them elsewhere.
// Main thread only.
class DataPaths {
public:
    [[nodiscard]] static const std::filesystem::path& Data();
    [[nodiscard]] static const std::filesystem::path& Builtin();
    static void SetData(std::filesystem::path folder);
    static void SetBuiltin(std::filesystem::path folder);

    // The folder holding the running executable (from /proc/self/exe; the working folder when
    // that cannot be read).
    [[nodiscard]] static std::filesystem::path ExecutableFolder();
    // The container file name of a relative asset path: lower case (ASCII) plus ".android".
    [[nodiscard]] static std::string ContainerName(std::string_view relative);
};

}  // namespace engine
