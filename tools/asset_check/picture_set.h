#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The names of the pictures that will be packed: each picture source (.svg, .png) in the given
// folders, named as the packer names its texture, the file name up to its first dot.
class PictureSet {
public:
    [[nodiscard]] static PictureSet FromFolders(const std::vector<std::filesystem::path>& folders);

    void Add(std::string name) { m_names.insert(std::move(name)); }
    // Exact, as the sprite registry looks names up.
    [[nodiscard]] bool Contains(std::string_view name) const {
        return m_names.find(name) != m_names.end();
    }

private:
    std::set<std::string, std::less<>> m_names;
};
