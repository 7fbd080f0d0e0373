// Table text into every table type. Each table starts from a known install; after the fuzzed
// install it is either exactly the new text's rows (every non-blank row after the header, in
// order, its cells kept verbatim) or the very table it had before. Nothing in between.
#include "data/csv_character.h"
#include "data/csv_data.h"
#include "data/csv_game_config.h"
#include "data/csv_item.h"
#include "data/csv_localization.h"
#include "data/csv_map.h"
#include "data/csv_scene.h"
#include "data/csv_stage.h"
#include "data/data_map_manager.h"
#include "engine/log/log.h"
#include "fuzz/fuzz_target.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using lumora::fuzz::Require;

// Wider than any row class reads: every cell "0" is valid in every column syntax.
constexpr int kBaselineCells = 16;

std::string BaselineText() {
    std::string text = "id\n";
    for (const char* id : {"7", "9"}) {
        text += id;
        for (int c = 1; c < kBaselineCells; ++c) {
            text += "\t0";
        }
        text += "\n";
    }
    return text;
}

bool IsBlank(std::string_view line) {
    for (const char c : line) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f') {
            return false;
        }
    }
    return true;
}

// The data rows the format defines: lines after the first, split at each line feed, blank
// ones left out.
std::vector<std::string_view> DataLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = text.find('\n');
    while (start != std::string_view::npos) {
        ++start;
        const std::size_t end = text.find('\n', start);
        const std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!IsBlank(line)) {
            lines.push_back(line);
        }
        start = end;
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        line += (i == 0 ? "" : "\t") + cells[i];
    }
    return line;
}

template <class T>
struct Snapshot {
    std::vector<std::pair<std::uint32_t, std::vector<std::string>>> rows;
    bool operator==(const Snapshot&) const = default;

    static Snapshot Of(const CSV::DataMap<T>& map) {
        Snapshot s;
        for (const auto& row : map) {
            s.rows.emplace_back(row->id, row->data);
        }
        return s;
    }
};

template <class T>
class TableCheck {
public:
    TableCheck() {
        Require(DataMapManager::InstallTable(T::fileName, BaselineText()),
                "the baseline table installs");
        m_baseline = CSV::CSVData<T>::dataMap();
        m_baselineRows = Snapshot<T>::Of(*m_baseline);
    }

    void Run(std::string_view text) {
        CSV::CSVData<T>::SetDataMap(m_baseline);
        const std::optional<CSV::CSVParseReport> report =
            DataMapManager::CheckTable(T::fileName, text);
        Require(report.has_value(), "every table name is known to CheckTable");
        const bool installed = DataMapManager::InstallTable(T::fileName, text);
        const std::shared_ptr<const CSV::DataMap<T>> after = CSV::CSVData<T>::dataMap();
        Require(installed == !report->HasFatal(),
                "a text installs exactly when it has no fatal problem");
        if (!installed) {
            Require(after == m_baseline, "a failed install keeps the installed table");
            Require(Snapshot<T>::Of(*after) == m_baselineRows, "a failed install changes no row");
            return;
        }
        Require(after != nullptr && after != m_baseline, "a good install replaces the table");
        const std::vector<std::string_view> lines = DataLines(text);
        Require(after->size() == lines.size(), "one row per non-blank line after the header");
        std::size_t i = 0;
        for (const auto& row : *after) {
            Require(Joined(row->data) == lines[i],
                    "a row keeps its line's cells verbatim, in order");
            Require(after->Find(row->id) == row, "each row is found by its id");
            ++i;
        }
    }

private:
    std::shared_ptr<const CSV::DataMap<T>> m_baseline;
    Snapshot<T> m_baselineRows;
};

template <class... T>
struct AllTables {
    std::tuple<TableCheck<T>...> checks;
    void Run(std::string_view text) {
        std::apply([text](auto&... check) { (check.Run(text), ...); }, checks);
    }
};

}  // namespace

// Malformed inputs log on purpose; the console would only slow the search down.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    engine::Log::SetConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static AllTables<CSV::CSVScene, CSV::CSVMap, CSV::CSVItem, CSV::CSVGameConfig, CSV::CSVStage,
                     CSV::CSVCharacter, CSV::CSVLocalization>
        tables;
    Require(DataMapManager::TableNames().size() == std::tuple_size_v<decltype(tables.checks)>,
            "every table type is fuzzed");
    tables.Run(lumora::fuzz::AsText(data, size));
    return 0;
}
