#include "data/csv_row.h"

#include "data/csv_helper.h"
#include "data/csv_number.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>

namespace CSV {
namespace {

template <class T>
bool AllIntegers(const std::vector<std::string_view>& pieces) {
    return std::all_of(pieces.begin(), pieces.end(),
                       [](std::string_view p) { return ParseInteger<T>(p).has_value(); });
}

bool AllDecimals(const std::vector<std::string_view>& pieces) {
    return std::all_of(pieces.begin(), pieces.end(),
                       [](std::string_view p) { return ParseDecimal(p).has_value(); });
}

}  // namespace

CSVRow::CSVRow(std::vector<std::string> cells, std::size_t rowIndex, CSVParseReport& report)
    : m_cells(std::move(cells)), m_rowIndex(rowIndex), m_report(report) {}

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

const std::string* CSVRow::Find(std::size_t cell) const {
    return cell < m_cells.size() ? &m_cells[cell] : nullptr;
}

const std::string* CSVRow::Require(std::size_t cell, std::string_view column,
                                   std::string_view expected) {
    if (const std::string* text = Find(cell)) {
        return text;
    }
    if (!m_shortNoted) {
        m_shortNoted = true;
        Note(cell, column, fmt::format("{} (the row has only {} cells)", expected, m_cells.size()),
             "", true);
        m_report.problems.back().missing = true;
    }
    return nullptr;
}

std::string CSVRow::EnumExpectation(std::int32_t last) {
    return fmt::format("a value from 0 to {}", last);
}

std::string CSVRow::Text(std::size_t cell, std::string_view column) {
    const std::string* text = Require(cell, column, "text");
    return text ? *text : std::string();
}

std::int32_t CSVRow::Integer(std::size_t cell, std::string_view column) {
    const std::string* text = Require(cell, column, "integer");
    if (text == nullptr) {
        return 0;
    }
    auto value = ParseInteger<std::int32_t>(*text);
    if (!value) {
        Note(cell, column, "integer", *text, false);
    }
    return value.value_or(0);
}

std::uint32_t CSVRow::Unsigned(std::size_t cell, std::string_view column) {
    const std::string* text = Require(cell, column, "unsigned");
    if (text == nullptr) {
        return 0;
    }
    auto value = ParseInteger<std::uint32_t>(*text);
    if (!value) {
        Note(cell, column, "unsigned", *text, false);
    }
    return value.value_or(0);
}

float CSVRow::Decimal(std::size_t cell, std::string_view column) {
    const std::string* text = Require(cell, column, "decimal");
    if (text == nullptr) {
        return 0;
    }
    auto value = ParseDecimal(*text);
    if (!value) {
        Note(cell, column, "decimal", *text, false);
    }
    return value.value_or(0.0f);
}

std::vector<std::int32_t> CSVRow::IntegerList(std::size_t cell, std::string_view column) {
    const std::string* text = Require(cell, column, "integer list");
    if (text == nullptr) {
        return {};
    }
    if (!AllIntegers<std::int32_t>(CSVHelper::Split(*text, ListSeparator))) {
        Note(cell, column, "integer list", *text, false);
    }
    return CSVHelper::TransStrToIntList(*text, ListSeparator);
}

std::vector<std::uint32_t> CSVRow::UnsignedList(std::size_t cell, std::string_view column) {
    const std::string* text = Require(cell, column, "unsigned list");
    if (text == nullptr) {
        return {};
    }
    if (!AllIntegers<std::uint32_t>(CSVHelper::Split(*text, ListSeparator))) {
        Note(cell, column, "unsigned list", *text, false);
    }
    return CSVHelper::TransStrToUintList(*text, ListSeparator);
}

std::vector<float> CSVRow::DecimalList(std::size_t cell, std::string_view column) {
    const std::string* text = Require(cell, column, "decimal list");
    if (text == nullptr) {
        return {};
    }
    if (!AllDecimals(CSVHelper::Split(*text, ListSeparator))) {
        Note(cell, column, "decimal list", *text, false);
    }
    return CSVHelper::TransStrToFloatList(*text, ListSeparator);
}

engine::Vector3 CSVRow::Vector(std::size_t cell, std::string_view column) {
    constexpr std::string_view expected = "vector (\"0\", or x~y or x~y~z)";
    const std::string* text = Require(cell, column, expected);
    if (text == nullptr) {
        return {};
    }
    auto vector = CSVHelper::TransToVector3(*text, ListSeparator);
    if (!vector) {
        Note(cell, column, expected, *text, true);
        return {};
    }
    auto pieces = CSVHelper::Split(*text, ListSeparator);
    if (TrimCell(*text) != "0" && (pieces.size() > 3 || !AllDecimals(pieces))) {
        Note(cell, column, expected, *text, false);
    }
    return *vector;
}

engine::Color CSVRow::HexColor(std::size_t cell, std::string_view column) {
    constexpr std::string_view expected = "hex colour (RRGGBB, or empty or \"0\" for white)";
    const std::string* text = Require(cell, column, expected);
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
