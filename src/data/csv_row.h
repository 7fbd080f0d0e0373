#pragma once

#include "data/csv_problem.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace CSV {

// One data row while its row class reads it: the cells by position, each read with its column's
// syntax. Every fallback and error is noted in the parse report with the column's name.
class CSVRow {
public:
    // The separator of list and vector cells.
    static constexpr std::string_view ListSeparator = "~";

    CSVRow(std::vector<std::string> cells, std::size_t rowIndex, CSVParseReport& report);

    [[nodiscard]] const std::vector<std::string>& Cells() const { return m_cells; }
    [[nodiscard]] std::size_t RowIndex() const { return m_rowIndex; }

    std::string Text(std::size_t cell, std::string_view column);
    std::int32_t Integer(std::size_t cell, std::string_view column);
    std::uint32_t Unsigned(std::size_t cell, std::string_view column);
    float Decimal(std::size_t cell, std::string_view column);
    std::vector<std::int32_t> IntegerList(std::size_t cell, std::string_view column);
    std::vector<std::uint32_t> UnsignedList(std::size_t cell, std::string_view column);
    std::vector<float> DecimalList(std::size_t cell, std::string_view column);
    engine::Vector3 Vector(std::size_t cell, std::string_view column);
    engine::Color HexColor(std::size_t cell, std::string_view column);
    // An integer cell naming a value of E from 0 to `last`; other values are kept but noted.
    template <class E>
    E Enum(std::size_t cell, std::string_view column, E last) {
        std::int32_t value = Integer(cell, column);
        if (const std::string* text = Find(cell);
            text != nullptr && (value < 0 || value > static_cast<std::int32_t>(last))) {
            Note(cell, column, EnumExpectation(static_cast<std::int32_t>(last)), *text, false);
        }
        return static_cast<E>(value);
    }

    void Note(std::size_t cell, std::string_view column, std::string_view expected,
              std::string_view found, bool fatal);

private:
    [[nodiscard]] const std::string* Find(std::size_t cell) const;
    // The cell, or null with a fatal note (once per row) when the row is too short.
    const std::string* Require(std::size_t cell, std::string_view column,
                               std::string_view expected);
    static std::string EnumExpectation(std::int32_t last);

    std::vector<std::string> m_cells;
    std::size_t m_rowIndex;
    CSVParseReport& m_report;
    bool m_shortNoted = false;
};

}  // namespace CSV
