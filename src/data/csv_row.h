#pragma once

#include "data/csv_cells.h"
#include "data/csv_number.h"
#include "data/csv_number_list.h"
#include "data/csv_number_pool.h"
#include "data/csv_problem.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace CSV {

// One data row while its row class reads it: the cells by position, each read with its column's
// syntax. Every fallback and error is noted in the parse report with the column's name.
class CSVRow {
public:
    // The separator of list and vector cells.
    static constexpr std::string_view ListSeparator = "~";

    // `cells` are the views the row class reads, valid for this call; `kept` the same cells as
    // the row keeps them; the numbers of list cells go into `numbers`, kept by the table.
    CSVRow(std::span<const std::string_view> cells, CSVCells kept, std::size_t rowIndex,
           CSVParseReport& report, CSVNumberPool& numbers)
        : m_cells(cells),
          m_kept(kept),
          m_rowIndex(rowIndex),
          m_report(report),
          m_numbers(numbers) {}

    [[nodiscard]] const CSVCells& Cells() const { return m_kept; }
    [[nodiscard]] std::size_t RowIndex() const { return m_rowIndex; }

    std::string Text(std::size_t cell, std::string_view column);
    std::int32_t Integer(std::size_t cell, std::string_view column);
    std::uint32_t Unsigned(std::size_t cell, std::string_view column);
    float Decimal(std::size_t cell, std::string_view column);
    NumberList<std::int32_t> IntegerList(std::size_t cell, std::string_view column) {
        return List<std::int32_t>(cell, column, "integer list");
    }
    NumberList<std::uint32_t> UnsignedList(std::size_t cell, std::string_view column) {
        return List<std::uint32_t>(cell, column, "unsigned list");
    }
    NumberList<float> DecimalList(std::size_t cell, std::string_view column) {
        return List<float>(cell, column, "decimal list");
    }
    engine::Vector3 Vector(std::size_t cell, std::string_view column);
    engine::Color HexColor(std::size_t cell, std::string_view column);
    // An integer cell naming a value of E from 0 to `last`; other values are kept but noted.
    template <class E>
    E Enum(std::size_t cell, std::string_view column, E last) {
        std::int32_t value = Integer(cell, column);
        if (const std::string_view* text = Find(cell);
            text != nullptr && (value < 0 || value > static_cast<std::int32_t>(last))) {
            Note(cell, column, EnumExpectation(static_cast<std::int32_t>(last)), *text, false);
        }
        return static_cast<E>(value);
    }

    void Note(std::size_t cell, std::string_view column, std::string_view expected,
              std::string_view found, bool fatal);

    // Calls `fn` with each piece of a list cell, in order; every separator counts.
    template <class Fn>
    static void ForEachPiece(std::string_view text, Fn&& fn) {
        const char* start = text.data();
        const char* end = start + text.size();
        for (const char* at = start; at != end; ++at) {
            if (*at == ListSeparator.front()) {
                fn(std::string_view(start, static_cast<std::size_t>(at - start)));
                start = at + 1;
            }
        }
        fn(std::string_view(start, static_cast<std::size_t>(end - start)));
    }

private:
    [[nodiscard]] const std::string_view* Find(std::size_t cell) const {
        return cell < m_cells.size() ? &m_cells[cell] : nullptr;
    }
    // The cell, or null with a fatal note (once per row) when the row is too short.
    const std::string_view* Require(std::size_t cell, std::string_view column,
                                    std::string_view expected) {
        if (cell < m_cells.size()) {
            return &m_cells[cell];
        }
        NoteMissing(cell, column, expected);
        return nullptr;
    }
    void NoteMissing(std::size_t cell, std::string_view column, std::string_view expected);
    static std::string EnumExpectation(std::int32_t last);

    // Items that do not read give 0 and one note for the cell.
    template <class T>
    NumberList<T> List(std::size_t cell, std::string_view column, std::string_view expected) {
        const std::string_view* text = Require(cell, column, expected);
        if (text == nullptr) {
            return {};
        }
        constexpr std::size_t kOnStack = 16;
        T onStack[kOnStack];
        std::vector<T> longer;
        std::size_t count = 0;
        bool allRead = true;
        ForEachPiece(*text, [&](std::string_view piece) {
            T value{};
            if constexpr (std::is_floating_point_v<T>) {
                allRead = ReadDecimal(piece, value) && allRead;
            } else {
                allRead = ReadInteger(piece, value) && allRead;
            }
            if (count < kOnStack) {
                onStack[count] = value;
            } else {
                if (count == kOnStack) {
                    longer.assign(onStack, onStack + kOnStack);
                }
                longer.push_back(value);
            }
            ++count;
        });
        if (!allRead) {
            Note(cell, column, expected, *text, false);
        }
        const T* items = count <= kOnStack ? onStack : longer.data();
        return NumberList<T>::Viewing(m_numbers.Keep(std::span<const T>(items, count)), count);
    }

    std::span<const std::string_view> m_cells;
    CSVCells m_kept;
    std::size_t m_rowIndex;
    CSVParseReport& m_report;
    CSVNumberPool& m_numbers;
    bool m_shortNoted = false;
};

}  // namespace CSV
