#pragma once

#include "engine/assets/asset_container.h"
#include "engine/assets/container_writer.h"
#include "engine/assets/data_paths.h"
#include "engine/log/log_capture.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace lumora::test {

// A data folder of real containers for the loader, made in a temporary folder and installed as
// the packaged data folder.
class LoaderTestData {
public:
    explicit LoaderTestData(bool synchronous = true) {
        engine::DataPaths::SetData(m_dir.Path());
        engine::AssetContainer::SetSynchronous(synchronous);
    }

    // The container of `relative` holding `entries`, the first being its main asset.
    void Write(const std::string& relative, const std::vector<engine::ContainerEntry>& entries) {
        const auto file = m_dir.Path() / engine::DataPaths::ContainerName(relative);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << engine::EncodeContainer(entries);
    }

    // A container whose main asset is the text `text` named `name`.
    void WriteText(const std::string& relative, const std::string& text,
                   const std::string& name = "main") {
        Write(relative, {{name, engine::AssetType::Text, text},
                         {"second", engine::AssetType::Text, "not the main asset"}});
    }

    // Lines of `level` that contain `fragment`.
    static int CountLines(const engine::LogCapture& log, engine::LogLevel level,
                          const std::string& fragment) {
        const auto lines = log.Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
            return line.level == level && line.text.find(fragment) != std::string::npos;
        }));
    }

private:
    TempDir m_dir;
};

}  // namespace lumora::test
