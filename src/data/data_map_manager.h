#pragma once

#include "core/singleton.h"
#include "data/csv_data.h"
#include "data/csv_problem.h"
#include "data/i_data_map_loader.h"
#include "engine/log/log.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Installs the shipped tables: builds each table's asset path, has the resource loader fetch its
// text and parses it into the table. Tables can also be installed from text by name.
class DataMapManager : public Singleton<DataMapManager> {
public:
    static constexpr std::string_view RelativePath = "resources/staticdata/";
    // The resource loader adds the container suffix to every path itself.
    static constexpr std::string_view FileTypeBundle = "";

    // The loaded asset's text, or nullopt when it could not be loaded or is not a text asset.
    using TextReceiver = std::function<void(std::optional<std::string_view> text)>;
    // Asks the resource loader for the asset at `path` (asset name `name`, high priority, kept in
    // memory) and calls `done` with its text when it has loaded.
    using TextSource =
        std::function<void(const std::string& name, const std::string& path, TextReceiver done)>;

    void SetDataMapLoader(std::unique_ptr<IDataMapLoader> loader);
    void SetTextSource(TextSource source);
    // The game's text source: the resource loader (LoadHelper).
    static void LoadThroughLoader(const std::string& name, const std::string& path,
                                  TextReceiver done);

    void LoadFile();
    void LoadFileOfMap();

    // Requests "resources/staticdata/" + filename and installs it as the table of T.
    template <class T>
    void LoadDataMap(std::string_view filename) {
        std::string path = TablePath(filename);
        if (!m_TextSource) {
            engine::Log::Error("LoadDataMap error, no resource loader for {}", path);
            return;
        }
        m_TextSource(std::string(filename), path, [path](std::optional<std::string_view> text) {
            if (!text) {
                engine::Log::Error("LoadDataMap error, not a text asset: {}", path);
                return;
            }
            CSV::CSVData<T>::InitDataMap(*text);
        });
    }

    [[nodiscard]] static std::string TablePath(std::string_view filename);

    // The row classes by table name (their fileName).
    [[nodiscard]] static std::vector<std::string_view> TableNames();
    // Parses `text` as the table `name` and installs it; false (logged) for an unknown name or a
    // text that fails, which leaves the table as it was.
    static bool InstallTable(std::string_view name, std::string_view text);
    // Every problem of `text` read as the table `name`, installing nothing; nullopt for an
    // unknown name.
    [[nodiscard]] static std::optional<CSV::CSVParseReport> CheckTable(std::string_view name,
                                                                       std::string_view text);

private:
    std::unique_ptr<IDataMapLoader> m_IDataMapLoader;
    TextSource m_TextSource;
};
