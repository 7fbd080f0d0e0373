/*
 * Converts the cells of one row to typed values for a row class's Init. Each reader first asks
 * Require for its cell; if the row has ended, it returns a default and the row gets a fatal note.
 * Text that does not parse is noted too, and reading goes on with a fallback, so one pass gathers
 * the problems of the whole row.
 */
#include "data/csv_row.h"

#include "data/csv_helper.h"
#include "data/csv_number.h"

#include <spdlog/fmt/fmt.h>

namespace CSV {

void CSVRow::Note(std::size_t cell, std::string_view column, std::string_view expected,
                  std::string_view found, bool fatal) {
    CSVProblem problem;
    problem.row = m_rowIndex;
    problem.cell = cell;
    problem.column = column;
    problem.expected = expected;
    problem.found = found;
    problem.fatal = fatal;
    m_report.problems.push_back(std::move(problem));
}

void CSVRow::NoteMissing(std::size_t cell, std::string_view column, std::string_view expected) {
    // Once one cell is missing, the later ones are missing too, so only the first is noted.
    if (m_shortNoted) {
        return;
    }
    m_shortNoted = true;
    Note(cell, column, fmt::format("{} (the row has only {} cells)", expected, m_cells.size()), "",
         true);
    // Note has no parameter for this flag, so it is set on the entry just appended.
    m_report.problems.back().missing = true;
}

std::string CSVRow::EnumExpectation(std::int32_t last) {
    return fmt::format("a value from 0 to {}", last);
}

std::string CSVRow::Text(std::size_t cell, std::string_view column) {
    const std::string_view* text = Require(cell, column, "text");
    return text ? std::string(*text) : std::string();
}

std::int32_t CSVRow::Integer(std::size_t cell, std::string_view column) {
    const std::string_view* text = Require(cell, column, "integer");
    if (text == nullptr) {
        return 0;
    }
    std::int32_t value = 0;
    // A failed read leaves the value untouched, so the 0 set above is the fallback.
    if (!ReadInteger(*text, value)) {
        Note(cell, column, "integer", *text, false);
    }
    return value;
}

std::uint32_t CSVRow::Unsigned(std::size_t cell, std::string_view column) {
    const std::string_view* text = Require(cell, column, "unsigned");
    if (text == nullptr) {
        return 0;
    }
    std::uint32_t value = 0;
    if (!ReadInteger(*text, value)) {
        Note(cell, column, "unsigned", *text, false);
    }
    return value;
}

float CSVRow::Decimal(std::size_t cell, std::string_view column) {
    const std::string_view* text = Require(cell, column, "decimal");
    if (text == nullptr) {
        return 0;
    }
    float value = 0;
    if (!ReadDecimal(*text, value)) {
        Note(cell, column, "decimal", *text, false);
    }
    return value;
}

engine::Vector3 CSVRow::Vector(std::size_t cell, std::string_view column) {
    constexpr std::string_view expected = "vector (\"0\", or x~y or x~y~z)";
    const std::string_view* text = Require(cell, column, expected);
    if (text == nullptr) {
        return {};
    }
    // Must come before the split: a lone "0" is a single piece, which the count check below would
    // make fatal.
    if (TrimCell(*text) == "0") {
        return {};
    }
    float items[3] = {};
    std::size_t count = 0;
    bool allRead = true;
    ForEachPiece(*text, [&](std::string_view piece) {
        float value = 0;
        // The read stands first so that an earlier failure does not skip it: "x~2~3" gives (0, 2,
        // 3) and one note.
        allRead = ReadDecimal(piece, value) && allRead;
        if (count < 3) {
            items[count] = value;
        }
        ++count;
    });
    // An empty cell is one empty piece, so it is fatal as well.
    if (count < 2) {
        Note(cell, column, expected, *text, true);
        return {};
    }
    // "1~2~3~4" keeps the first three numbers and is noted, while "1~2" is accepted with z as 0.
    if (count > 3 || !allRead) {
        Note(cell, column, expected, *text, false);
    }
    return {items[0], items[1], items[2]};
}

engine::Color CSVRow::HexColor(std::size_t cell, std::string_view column) {
    constexpr std::string_view expected = "hex colour (RRGGBB, or empty or \"0\" for white)";
    const std::string_view* text = Require(cell, column, expected);
    if (text == nullptr) {
        return engine::Color::White();
    }
    auto color = CSVHelper::TransHexToColor(*text);
    if (!color) {
        Note(cell, column, expected, *text, true);
        return engine::Color::White();
    }
    return *color;
}

}  // namespace CSV
