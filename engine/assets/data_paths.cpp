/*
 * Holds the two container folders as shared state that the setters replace, and derives container
 * file names from asset paths. The defaults are worked out on first use, even when that first use
 * is a setter.
 */
#include "engine/assets/data_paths.h"

#include "engine/assets/container_format.h"

#include <system_error>
#include <utility>

namespace engine {

namespace {

struct Folders {
    std::filesystem::path data = DataPaths::ExecutableFolder() / "data";
    std::filesystem::path builtin = DataPaths::ExecutableFolder() / "builtin";
};

Folders& TheFolders() {
    // Built at the first call and then kept. The getters return references into it, so a later
    // SetData or SetBuiltin changes what an earlier reference shows.
    static Folders folders;
    return folders;
}

}  // namespace

const std::filesystem::path& DataPaths::Data() {
    return TheFolders().data;
}

const std::filesystem::path& DataPaths::Builtin() {
    return TheFolders().builtin;
}

void DataPaths::SetData(std::filesystem::path folder) {
    TheFolders().data = std::move(folder);
}

void DataPaths::SetBuiltin(std::filesystem::path folder) {
    TheFolders().builtin = std::move(folder);
}

std::filesystem::path DataPaths::ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::filesystem::current_path(error);
    }
    return executable.parent_path();
}

// Changes ASCII letters only: `UI/Main` becomes `ui/main.android`.
std::string DataPaths::ContainerName(std::string_view relative) {
    std::string name(relative);
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    name += container_format::kExtension;
    return name;
}

}  // namespace engine
