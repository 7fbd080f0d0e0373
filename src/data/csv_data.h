#pragma once

#include "data/csv_cells.h"
#include "data/csv_problem.h"
#include "data/csv_row.h"
#include "data/data_map.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace CSV {

template <class T = void>
class CSVData;

// Rows already split into cells, as a stored table holds them; row 0 is the header.
using CSVRows = std::vector<std::vector<std::string>>;

// The base of every table row: its id and all of its cells, the unread ones included.
template <>
class CSVData<void> {
public:
    virtual ~CSVData() = default;

    std::uint32_t id = 0;
    // Views into the text that the row's table keeps; valid for as long as the row is held
    // through its table (a copy of the row object does not keep the table).
    CSVCells data;

    // Keeps the cells and takes the id from cell 0; a row class reads its own cells after this.
    virtual void Init(CSVRow& row);

    template <class T>
    using Loaded = std::function<void(std::shared_ptr<DataMap<T>>)>;

    // Parses a table text and hands the new table to `loaded` before returning. A text with a
    // fatal problem logs it and hands over nothing; the result says which happened.
    template <class T>
    static bool GetDataMap(std::string_view dataText, const Loaded<T>& loaded) {
        CSVParseReport report;
        return Hand(FormatData<T>(dataText, report), report, loaded);
    }
    template <class T>
    static bool GetDataMap(const CSVRows& rows, const Loaded<T>& loaded) {
        CSVParseReport report;
        return Hand(FormatData<T>(rows, report), report, loaded);
    }

    // The parser behind GetDataMap: every problem goes into `report`; null when one is fatal.
    template <class T>
    static std::shared_ptr<DataMap<T>> FormatData(std::string_view dataText,
                                                  CSVParseReport& report) {
        auto map = std::make_shared<DataMap<T>>();
        ForEachDataRow(dataText, map->KeepText(dataText.size()),
                       [&](std::span<const std::string_view> cells, std::string_view line,
                           std::size_t rowIndex) {
                           CSVRow reader(cells, CSVCells::OfLine(line, cells.size()), rowIndex,
                                         report, map->Numbers());
                           AddRow<T>(*map, reader);
                       });
        return report.HasFatal() ? nullptr : map;
    }
    template <class T>
    static std::shared_ptr<DataMap<T>> FormatData(const CSVRows& rows, CSVParseReport& report) {
        auto map = std::make_shared<DataMap<T>>();
        const std::string_view* views = map->KeepCells(rows);
        std::size_t first = rows.empty() ? 0 : rows.front().size();
        for (std::size_t r = 1; r < rows.size(); ++r) {
            const std::size_t count = rows[r].size();
            CSVRow reader(std::span(views + first, count), CSVCells::OfViews(views + first, count),
                          r, report, map->Numbers());
            AddRow<T>(*map, reader);
            first += count;
        }
        return report.HasFatal() ? nullptr : map;
    }

protected:
    CSVData() = default;
    CSVData(const CSVData&) = default;
    CSVData& operator=(const CSVData&) = default;

private:
    using RowFn = std::function<void(std::span<const std::string_view> cells, std::string_view line,
                                     std::size_t rowIndex)>;
    // Copies `text` into `copy` (room for text.size() bytes) and calls `fn` for every row after
    // the header that is not blank, with views into the copy.
    static void ForEachDataRow(std::string_view text, char* copy, const RowFn& fn);
    static void LogFailure(std::string_view table, const CSVParseReport& report);

    template <class T>
    static void AddRow(DataMap<T>& map, CSVRow& reader) {
        map.NewRow().Init(reader);
        if (!map.AddNewRow()) {
            reader.Note(0, "id", "an id not used by an earlier row",
                        reader.Cells().empty() ? "" : reader.Cells().front(), true);
        }
    }

    template <class T>
    static bool Hand(std::shared_ptr<DataMap<T>> map, const CSVParseReport& report,
                     const Loaded<T>& loaded) {
        if (!map) {
            LogFailure(T::fileName, report);
            return false;
        }
        if (loaded) {
            loaded(std::move(map));
        }
        return true;
    }
};

// The table of row class T. It is absent until first installed and each install replaces it
// whole, so a reader sees the old table or the new one, never a mix.
template <class T>
class CSVData : public CSVData<void> {
public:
    [[nodiscard]] static std::shared_ptr<const DataMap<T>> dataMap() { return s_dataMap; }
    static void SetDataMap(std::shared_ptr<const DataMap<T>> map) { s_dataMap = std::move(map); }

    // Parses and installs; a text that fails leaves the installed table as it was and does not
    // call `loaded`.
    static bool InitDataMap(std::string_view dataText, const std::function<void()>& loaded = {}) {
        return GetDataMap<T>(dataText, Installer(loaded));
    }
    static bool InitDataMap(const CSVRows& rows, const std::function<void()>& loaded = {}) {
        return GetDataMap<T>(rows, Installer(loaded));
    }

protected:
    CSVData() = default;

private:
    static Loaded<T> Installer(const std::function<void()>& loaded) {
        return [loaded](std::shared_ptr<DataMap<T>> map) {
            SetDataMap(std::move(map));
            if (loaded) {
                loaded();
            }
        };
    }

    inline static std::shared_ptr<const DataMap<T>> s_dataMap;
};

}  // namespace CSV
