/*
 * Loads table files, runs the game's own table check on each and adds rules that span columns,
 * rows or tables. All files are loaded first, because the stage rules need the row count of the
 * character table wherever it stands in the list. Problems carry zero-based row and cell
 * positions; they are gathered per table, sorted by position and formatted as lines. The added
 * rules parse the text again to get typed rows and do nothing when that fails, leaving parse
 * failures to the general check.
 */
#include "table_check.h"

#include "data/csv_character.h"
#include "data/csv_data.h"
#include "data/csv_game_config.h"
#include "data/csv_helper.h"
#include "data/csv_item.h"
#include "data/csv_number.h"
#include "data/csv_scene.h"
#include "data/csv_stage.h"
#include "data/data_map_manager.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace {

// `name` is the file name without folder and extension, and it selects the table: "x/stage.txt" is
// checked as "stage".
struct TableFile {
    std::string path;
    std::string name;
    std::string text;
};

std::string Line(const TableFile& file, const CSV::CSVProblem& problem) {
    return fmt::format("{}:{}: {}", file.path, problem.row + 1, problem.Describe());
}

CSV::CSVProblem Problem(std::size_t row, std::size_t cell, std::string column, std::string expected,
                        std::string found) {
    CSV::CSVProblem problem;
    problem.row = row;
    problem.cell = cell;
    problem.column = std::move(column);
    problem.expected = std::move(expected);
    problem.found = std::move(found);
    return problem;
}

// The row index of each id, for rules that look at parsed rows.
std::map<std::uint32_t, std::size_t> RowsById(std::string_view text) {
    std::map<std::uint32_t, std::size_t> rows;
    auto lines = CSVHelper::Split(text, "\n");
    // The header is passed over, and blank lines are skipped but still counted, so the index stays
    // true to the file. For a repeated id the first row is kept.
    for (std::size_t r = 1; r < lines.size(); ++r) {
        if (!CSV::TrimCell(lines[r]).empty()) {
            auto cells = CSVHelper::Split(lines[r], CSVHelper::Sysm_Tab);
            rows.emplace(CSVHelper::GetUInt32(cells.front()), r);
        }
    }
    return rows;
}

// Gives empty text for a cell that a short row does not have, so a problem can still be reported
// for it.
std::string Cell(const std::vector<std::string>& cells, std::size_t cell) {
    return cell < cells.size() ? cells[cell] : std::string();
}

// characterCount is empty when no character table was given or it did not parse. The rule that
// compares against it is then left out and the others still run.
void CheckStages(const TableFile& file, std::optional<std::size_t> characterCount,
                 std::vector<CSV::CSVProblem>& out) {
    CSV::CSVParseReport report;
    auto stages = CSV::CSVData<>::FormatData<CSV::CSVStage>(file.text, report);
    if (!stages) {
        return;
    }
    auto rows = RowsById(file.text);
    // Goes up by one per row, whatever id was found. Ids visited as 1, 3, 4 therefore give two
    // problems: 3 where 2 was expected, and 4 where 3 was expected.
    std::uint32_t expectedId = 1;
    for (const auto& stage : *stages) {
        std::size_t row = rows[stage->id];
        const auto& cells = stage->data;
        if (stage->id != expectedId) {
            out.push_back(Problem(
                row, 0, "id", fmt::format("stage id {} (ids run from 1 without gaps)", expectedId),
                Cell(cells, 0)));
        }
        ++expectedId;
        // The rules below need a valid grid, so a bad size ends the checks of this row. The id has
        // been checked and counted by then. The cell numbers given to Problem are zero-based
        // column positions, used both to fetch the text found and to sort.
        if (stage->vSize.size() != 2 || stage->vSize[0] < 1 || stage->vSize[1] < 1) {
            out.push_back(
                Problem(row, 5, "vSize", "columns~rows, both at least 1", Cell(cells, 5)));
            continue;
        }
        int gridCells = stage->vSize[0] * stage->vSize[1];
        // A 3~2 grid has 6 cells, so 1 to 6 is accepted. The character limit is tried only for a
        // value in that range, so one cell gives at most one problem here and a negative value
        // never reaches the unsigned cast.
        if (stage->iCharacterTypeMax < 1 || stage->iCharacterTypeMax > gridCells) {
            out.push_back(Problem(row, 6, "iCharacterTypeMax",
                                  fmt::format("from 1 to the {} cells of the grid", gridCells),
                                  Cell(cells, 6)));
        } else if (characterCount &&
                   static_cast<std::size_t>(stage->iCharacterTypeMax) > *characterCount) {
            out.push_back(
                Problem(row, 6, "iCharacterTypeMax",
                        fmt::format("at most the {} rows of the character table", *characterCount),
                        Cell(cells, 6)));
        }
        bool timed = stage->eObstructive == eObstructiveType::ShuffleChick ||
                     stage->eObstructive == eObstructiveType::GrayCloud ||
                     stage->eObstructive == eObstructiveType::ShuffleChicken;
        // Written as a negation so that a NaN, which compares false with everything, is reported
        // as well.
        if (timed && !(stage->fObstructiveTimeList.front() > 0.0f)) {
            out.push_back(Problem(row, 10, "fObstructiveTimeList",
                                  "a positive first time for a timed obstructive",
                                  Cell(cells, 10)));
        }
    }
}

template <class T>
void CheckRequiredIds(const TableFile& file, std::initializer_list<std::uint32_t> ids,
                      std::string_view what, std::vector<CSV::CSVProblem>& out) {
    CSV::CSVParseReport report;
    auto map = CSV::CSVData<>::FormatData<T>(file.text, report);
    if (!map) {
        return;
    }
    std::string found;
    for (const auto& row : *map) {
        // Lists the ids that are present, joined by "~": rows 1 and 3 give "1~3", and a table
        // without rows gives empty text.
        found += (found.empty() ? "" : "~") + std::to_string(row->id);
    }
    for (std::uint32_t id : ids) {
        if (!map->Contains(id)) {
            out.push_back(Problem(0, 0, "id", fmt::format("{} (no row {})", what, id), found));
        }
    }
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // No value means the file could not be opened; an empty file gives empty text and is still
    // checked.
    if (!in) {
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::vector<std::string> CheckTableFiles(const std::vector<std::filesystem::path>& files) {
    std::vector<std::string> lines;
    std::vector<TableFile> tables;
    for (const auto& path : files) {
        auto text = ReadFile(path);
        if (!text) {
            // An unreadable file costs one line and does not stop the others. These lines come
            // ahead of all table problems.
            lines.push_back(fmt::format("{}: cannot be read", path.string()));
            continue;
        }
        tables.push_back({path.string(), path.stem().string(), std::move(*text)});
    }

    // A pass of its own, so a stage table listed before the character table is still held against
    // its row count.
    std::optional<std::size_t> characterCount;
    for (const auto& table : tables) {
        if (table.name == CSV::CSVCharacter::fileName) {
            CSV::CSVParseReport report;
            if (auto map = CSV::CSVData<>::FormatData<CSV::CSVCharacter>(table.text, report)) {
                characterCount = map->size();
            }
        }
    }

    for (const auto& table : tables) {
        auto report = DataMapManager::CheckTable(table.name, table.text);
        // No report means the name is unknown, which differs from a report without problems. The
        // known names are listed to help spot a misspelt file name.
        if (!report) {
            lines.push_back(fmt::format("{}: no table is named \"{}\" (known: {})", table.path,
                                        table.name, fmt::join(DataMapManager::TableNames(), ", ")));
            continue;
        }
        std::vector<CSV::CSVProblem> problems = std::move(report->problems);
        if (table.name == CSV::CSVStage::fileName) {
            CheckStages(table, characterCount, problems);
        } else if (table.name == CSV::CSVItem::fileName) {
            // These rules add to the same list as the general check, so both kinds are sorted and
            // printed together.
            CheckRequiredIds<CSV::CSVItem>(table, {1, 2, 3}, "item ids 1 to 3", problems);
        } else if (table.name == "gameconfig") {
            CheckRequiredIds<CSV::CSVGameConfig>(table, {1}, "the configuration in row id 1",
                                                 problems);
        } else if (table.name == "scene") {
            CheckRequiredIds<CSV::CSVScene>(table, {1, 2}, "scene ids 1 (home) and 2 (game)",
                                            problems);
        }
        // Being stable, the sort keeps problems of one cell in the order they were added: those of
        // the general check first, then those of the rules above.
        std::stable_sort(problems.begin(), problems.end(), [](const auto& a, const auto& b) {
            return a.row != b.row ? a.row < b.row : a.cell < b.cell;
        });
        for (const auto& problem : problems) {
            lines.push_back(Line(table, problem));
        }
    }
    return lines;
}
