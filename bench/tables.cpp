// Parsing a large stage table: about 10 MB of rows shaped like the shipped stage.txt (its rows
// repeated with fresh ids) into CSVStage rows, and, for comparison with Python's csv module
// (bench/tables_python.py), only splitting the same text into rows and cells. The text is also
// written to a temporary file for that script:
//   bench_tables && python3 bench/tables_python.py
#include "data/csv_data.h"
#include "data/csv_helper.h"
#include "data/csv_problem.h"
#include "data/csv_stage.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kTargetBytes = std::size_t{10} * 1024 * 1024;

std::filesystem::path ShippedStageTable() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets" / "resources" /
           "staticdata" / "stage.txt";
}

std::filesystem::path TextFile() {
    return std::filesystem::temp_directory_path() / "lumora_bench_stage.txt";
}

// The shipped header, then its data rows over and over, each copy numbered on from the last.
std::string MakeStageText() {
    std::ifstream in(ShippedStageTable(), std::ios::binary);
    std::stringstream shipped;
    shipped << in.rdbuf();
    const std::vector<std::string> lines = CSVHelper::StringToLines(shipped.str());
    std::vector<std::string> tails;  // each data row without its id cell
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::size_t tab = lines[i].find('\t');
        if (tab != std::string::npos) {
            tails.push_back(lines[i].substr(tab));
        }
    }
    if (lines.empty() || tails.empty()) {
        return {};
    }
    std::string text = lines.front() + "\n";
    for (std::size_t id = 1; text.size() < kTargetBytes; ++id) {
        text += std::to_string(id);
        text += tails[(id - 1) % tails.size()];
        text += "\n";
    }
    return text;
}

const std::string& StageText() {
    static const std::string text = MakeStageText();
    return text;
}

void BM_FormatStageTable(benchmark::State& state) {
    const std::string& text = StageText();
    if (text.empty()) {
        state.SkipWithError("the shipped stage.txt was not found");
        return;
    }
    std::size_t rows = 0;
    for (auto _ : state) {
        CSV::CSVParseReport report;
        auto map = CSV::CSVData<>::FormatData<CSV::CSVStage>(text, report);
        if (!map) {
            state.SkipWithError("the generated stage text did not parse");
            return;
        }
        rows = map->size();
        benchmark::DoNotOptimize(map);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * rows));
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_FormatStageTable)->Unit(benchmark::kMillisecond);

// What csv.reader does: rows at line feeds, cells at tabs, nothing converted.
void BM_SplitStageText(benchmark::State& state) {
    const std::string& text = StageText();
    if (text.empty()) {
        state.SkipWithError("the shipped stage.txt was not found");
        return;
    }
    for (auto _ : state) {
        std::size_t cells = 0;
        for (std::string_view line : CSVHelper::Split(text, "\n")) {
            const std::vector<std::string> row = CSVHelper::StringToCells(line);
            cells += row.size();
            benchmark::DoNotOptimize(row.data());
        }
        benchmark::DoNotOptimize(cells);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SplitStageText)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    const std::string& text = StageText();
    std::ofstream out(TextFile(), std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::printf("stage text for bench/tables_python.py: %s (%zu bytes)\n", TextFile().c_str(),
                text.size());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
