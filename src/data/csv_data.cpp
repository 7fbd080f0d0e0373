#include "data/csv_data.h"

#include "data/csv_number.h"
#include "engine/log/log.h"

#include <bit>
#include <cstring>

namespace CSV {
namespace {

constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7Full;
constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;
static_assert(TextPadding >= sizeof(std::uint64_t));  // the last word's zeros

// The high bit of every byte of `word` that equals `c`, and no other bit.
constexpr std::uint64_t BytesEqual(std::uint64_t word, char c) {
    const std::uint64_t x = word ^ (kEveryByte * static_cast<unsigned char>(c));
    return ~(((x & kLowBits) + kLowBits) | x | kLowBits);
}

// The position within its word of the first byte that `hits` marks, and that byte's bit.
constexpr unsigned FirstByte(std::uint64_t hits) {
    if constexpr (std::endian::native == std::endian::little) {
        return static_cast<unsigned>(std::countr_zero(hits)) / 8;
    } else {
        return static_cast<unsigned>(std::countl_zero(hits)) / 8;
    }
}
constexpr std::uint64_t ByteBit(unsigned byte) {
    if constexpr (std::endian::native == std::endian::little) {
        return std::uint64_t{0x80} << (8 * byte);
    } else {
        return std::uint64_t{0x80} << (56 - 8 * byte);
    }
}

}  // namespace

void CSVData<void>::Init(CSVRow& row) {
    data = row.Cells();
    id = row.Unsigned(0, "id");
}

// Tabs and line feeds are found a word at a time, and each word is copied as it is read: the
// rows are short, so a call to memchr per cell would cost more than the scan itself.
void CSVData<void>::ForEachDataRow(std::string_view text, char* copy, const RowFn& fn) {
    std::vector<std::string_view> cells;
    cells.reserve(32);
    const char* line = copy;
    const char* cell = copy;
    std::size_t rowIndex = 0;
    auto endRow = [&](const char* rowEnd) {
        cells.emplace_back(cell, static_cast<std::size_t>(rowEnd - cell));
        const std::string_view row(line, static_cast<std::size_t>(rowEnd - line));
        if (rowIndex > 0 && !TrimCell(row).empty()) {
            fn(cells, row, rowIndex);
        }
        cells.clear();
        ++rowIndex;
        line = cell = rowEnd + 1;
    };
    auto scanWord = [&](std::size_t offset, std::uint64_t bits) {
        std::memcpy(copy + offset, &bits, sizeof bits);
        std::uint64_t hits = BytesEqual(bits, '\t') | BytesEqual(bits, '\n');
        while (hits != 0) {
            const unsigned byte = FirstByte(hits);
            hits &= ~ByteBit(byte);
            const char* at = copy + offset + byte;
            if (*at == '\t') {
                cells.emplace_back(cell, static_cast<std::size_t>(at - cell));
                cell = at + 1;
            } else {
                endRow(at);
            }
        }
    };
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    std::size_t offset = 0;
    for (; offset + kWord <= text.size(); offset += kWord) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, text.data() + offset, kWord);
        scanWord(offset, bits);
    }
    // The last bytes are read into a zeroed word; its zeros land in the copy's padding.
    if (offset < text.size()) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, text.data() + offset, text.size() - offset);
        scanWord(offset, bits);
    }
    endRow(copy + text.size());
}

void CSVData<void>::LogFailure(std::string_view table, const CSVParseReport& report) {
    for (const CSVProblem& problem : report.problems) {
        if (problem.fatal) {
            engine::Log::Error("Table {}: {}", table, problem.Describe());
        }
    }
    engine::Log::Error("Table {} not installed: it keeps the rows it had", table);
}

}  // namespace CSV
