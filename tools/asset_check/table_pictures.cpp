/*
 * Each table file is read whole, parsed into typed rows by the shared CSV code, and turned into
 * one reference for each pairing of row and picture column. The same text is also split a second
 * time to map row ids to line numbers, and the two results are joined by id. The tables are taken
 * in the order character, stage, item, and their references and problems are appended in that
 * order.
 */
#include "tools/asset_check/table_pictures.h"

#include "data/csv_character.h"
#include "data/csv_data.h"
#include "data/csv_helper.h"
#include "data/csv_item.h"
#include "data/csv_number.h"
#include "data/csv_stage.h"

#include <spdlog/fmt/fmt.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string_view>
#include <utility>

namespace {

// The line of each row id, as the game's parser numbers rows (line 1 is the header).
std::map<std::uint32_t, std::size_t> LinesById(std::string_view text) {
    std::map<std::uint32_t, std::size_t> lines;
    const auto rows = CSVHelper::StringToLines(text);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto cells = CSVHelper::StringToCells(rows[r]);
        if (!CSV::TrimCell(rows[r]).empty() && !cells.empty()) {
            // emplace keeps the first line if an id comes up again.
            lines.emplace(CSVHelper::GetUInt32(cells.front()), r + 1);
        }
    }
    return lines;
}

template <class Row>
using Column = std::pair<std::string_view, std::string Row::*>;

// Pointers to members let one body read different columns of different row types. Row has to offer
// fileName and id.
template <class Row>
void Collect(const std::filesystem::path& folder, const std::vector<Column<Row>>& columns,
             NameReferences& out, std::vector<std::string>& problems) {
    const std::filesystem::path path = folder / (std::string(Row::fileName) + ".txt");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string where = path.generic_string();

    CSV::CSVParseReport report;
    const auto rows = CSV::CSVData<>::FormatData<Row>(text.str(), report);
    if (!rows) {
        problems.push_back(
            fmt::format("{}: the {} table does not parse, so its pictures cannot be "
                        "checked",
                        where, Row::fileName));
        return;
    }
    const auto lines = LinesById(text.str());
    for (const auto& row : *rows) {
        const auto line = lines.find(row->id);
        for (const auto& [column, field] : columns) {
            out.push_back(
                {fmt::format("{}:{}: {} table column {}", where,
                             line == lines.end() ? 0 : line->second, Row::fileName, column),
                 (*row).*field});
        }
    }
}

}  // namespace

NameReferences TablePictures(const std::filesystem::path& folder,
                             std::vector<std::string>& problems) {
    using CSV::CSVCharacter;
    using CSV::CSVItem;
    using CSV::CSVStage;
    NameReferences out;
    Collect<CSVCharacter>(folder,
                          {{"sIcon", &CSVCharacter::sIcon},
                           {"sDefaultBackground", &CSVCharacter::sDefaultBackground},
                           {"sEffectRemoveIcon", &CSVCharacter::sEffectRemoveIcon}},
                          out, problems);
    Collect<CSVStage>(folder, {{"sIconPath", &CSVStage::sIconPath}}, out, problems);
    Collect<CSVItem>(folder, {{"sIcon", &CSVItem::sIcon}}, out, problems);
    return out;
}
