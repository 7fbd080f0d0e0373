#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace CSV {

// One cell that did not read as its column's syntax. A fatal problem makes the whole text fail;
// the others are the silent fallbacks to 0 that the game accepts and the table checker reports.
struct CSVProblem {
    std::size_t row = 0;  // index among the text's rows; row 0 is the header, on line 1
    std::size_t cell = 0;
    std::string column;
    std::string expected;
    std::string found;
    bool fatal = false;
    bool missing = false;  // the row ended before this cell

    // "row R, cell C (column): expected X, found "Y"", control characters escaped.
    [[nodiscard]] std::string Describe() const;
};

struct CSVParseReport {
    std::vector<CSVProblem> problems;

    [[nodiscard]] bool HasFatal() const;
};

}  // namespace CSV
