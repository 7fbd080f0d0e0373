/*
 * Turns the problems noted while a table is parsed into readable lines and tells whether one of
 * them is fatal.
 */
#include "data/csv_problem.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>

namespace CSV {
namespace {

std::string Escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would count as
                // below 0x20 without the cast; with it, such bytes pass through unchanged.
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
                } else {
                    out += c;
                }
        }
    }
    return out;
}

}  // namespace

std::string CSVProblem::Describe() const {
    // Kept apart from a cell that is present but empty, which prints as found "".
    if (missing) {
        return fmt::format("row {}, cell {} ({}): expected {}, found no cell", row, cell, column,
                           expected);
    }
    return fmt::format("row {}, cell {} ({}): expected {}, found \"{}\"", row, cell, column,
                       expected, Escaped(found));
}

// False for an empty report.
bool CSVParseReport::HasFatal() const {
    return std::any_of(problems.begin(), problems.end(),
                       [](const CSVProblem& p) { return p.fatal; });
}

}  // namespace CSV
