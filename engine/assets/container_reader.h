#pragma once

#include "engine/assets/asset.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads container bytes into assets. A file that is truncated, carries a wrong magic or
// version, fails its checksum or holds a malformed asset gives no assets and an error text.
// Safe to call from any thread; never throws.
class ContainerReader {
public:
    struct Result {
        std::vector<std::shared_ptr<const Asset>> assets;  // in stored order; empty on failure
        std::string error;
        [[nodiscard]] bool Ok() const { return error.empty(); }
    };

    // `progress`, when given, rises from 0 towards 1 as the work goes on (it never reaches 1:
    // the caller says when it is done).
    [[nodiscard]] static Result Decode(std::string_view bytes,
                                       std::atomic<float>* progress = nullptr);
    [[nodiscard]] static Result ReadFile(const std::filesystem::path& path,
                                         std::atomic<float>* progress = nullptr);
};

}  // namespace engine
