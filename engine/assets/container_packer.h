#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Builds a data folder from source folders (see SourceMapping for the rule). Rewrites only the
// containers whose bytes changed, verifies each one it writes with the engine's own reader,
// and removes containers no source maps to any more. A bad source file fails the run with a
// message naming it; the other containers are still brought up to date.
class ContainerPacker {
public:
    struct Source {
        std::filesystem::path root;                   // a missing root holds nothing
        std::vector<std::filesystem::path> excluded;  // folders (or files) skipped
    };
    struct Report {
        std::vector<std::string> errors;
        std::size_t written = 0;
        std::size_t unchanged = 0;
        std::size_t removed = 0;
        [[nodiscard]] bool Ok() const { return errors.empty(); }
    };

    [[nodiscard]] static Report Pack(const std::vector<Source>& sources,
                                     const std::filesystem::path& output);
};

}  // namespace engine
