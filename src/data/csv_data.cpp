#include "data/csv_data.h"

#include "data/csv_helper.h"
#include "data/csv_number.h"
#include "engine/log/log.h"

namespace CSV {

void CSVData<void>::Init(CSVRow& row) {
    data = row.Cells();
    id = row.Unsigned(0, "id");
}

void CSVData<void>::ForEachDataRow(
    std::string_view text, const std::function<void(std::vector<std::string>, std::size_t)>& fn) {
    auto lines = CSVHelper::Split(text, "\n");
    for (std::size_t r = 1; r < lines.size(); ++r) {
        if (!TrimCell(lines[r]).empty()) {
            fn(CSVHelper::StringToCells(lines[r]), r);
        }
    }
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
