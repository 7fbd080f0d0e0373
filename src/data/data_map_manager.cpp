/*
 * Keeps the fixed list of shipped tables and reaches them through functions that hide the row
 * type, so that callers can install or check a table by name alone. Loading takes another path:
 * LoadFile and LoadFileOfMap hand over to the table loader, which picks the row types and calls
 * LoadDataMap, and that asks the text source for the text. The table loader and the text source
 * must therefore both be set before LoadFile is called.
 */
#include "data/data_map_manager.h"

#include "core/load_helper.h"
#include "data/csv_character.h"
#include "data/csv_game_config.h"
#include "data/csv_item.h"
#include "data/csv_localization.h"
#include "data/csv_map.h"
#include "data/csv_scene.h"
#include "data/csv_stage.h"
#include "engine/log/log.h"

#include <array>

namespace {

// One table without its row type: the name it is looked up by, and two functions bound to that
// type. install changes the live table, check only fills a report.
struct TableEntry {
    std::string_view name;
    bool (*install)(std::string_view text);
    CSV::CSVParseReport (*check)(std::string_view text);
};

// The lambdas capture nothing, so they convert to plain function pointers and the array can be
// built at compile time.
template <class T>
constexpr TableEntry Entry() {
    return {T::fileName, [](std::string_view text) { return CSV::CSVData<T>::InitDataMap(text); },
            [](std::string_view text) {
                CSV::CSVParseReport report;
                CSV::CSVData<>::FormatData<T>(text, report);
                return report;
            }};
}

constexpr std::array<TableEntry, 7> Tables = {
    Entry<CSV::CSVScene>(),        Entry<CSV::CSVMap>(),   Entry<CSV::CSVItem>(),
    Entry<CSV::CSVGameConfig>(),   Entry<CSV::CSVStage>(), Entry<CSV::CSVCharacter>(),
    Entry<CSV::CSVLocalization>(),
};

// Exact, case-sensitive match; the returned pointer stays valid because it points into the
// constant array.
const TableEntry* Find(std::string_view name) {
    for (const TableEntry& entry : Tables) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

void DataMapManager::SetDataMapLoader(std::unique_ptr<IDataMapLoader> loader) {
    m_IDataMapLoader = std::move(loader);
}

void DataMapManager::LoadThroughLoader(const std::string& name, const std::string& path,
                                       TextReceiver done) {
    LoadHelper::LoadObject(
        name, path, ThreadPriority::High,
        [done = std::move(done)](const std::string& /*interim*/, const LoadedObject& obj) {
            // The view handed on points into the loaded asset and is no copy, so a receiver that
            // keeps the text must copy it.
            const std::string* text = obj ? obj->Text() : nullptr;
            done(text ? std::optional<std::string_view>(*text) : std::nullopt);
        },
        false, true);
}

void DataMapManager::SetTextSource(TextSource source) {
    m_TextSource = std::move(source);
}

void DataMapManager::LoadFile() {
    if (!m_IDataMapLoader) {
        engine::Log::Error("DataMapManager.LoadFile error, no table loader");
        return;
    }
    m_IDataMapLoader->LoadFile();
}

void DataMapManager::LoadFileOfMap() {
    if (!m_IDataMapLoader) {
        engine::Log::Error("DataMapManager.LoadFileOfMap error, no table loader");
        return;
    }
    m_IDataMapLoader->LoadFileOfMap();
}

std::string DataMapManager::TablePath(std::string_view filename) {
    std::string path(RelativePath);
    path += filename;
    path += FileTypeBundle;
    return path;
}

std::vector<std::string_view> DataMapManager::TableNames() {
    std::vector<std::string_view> names;
    for (const TableEntry& entry : Tables) {
        names.push_back(entry.name);
    }
    return names;
}

bool DataMapManager::InstallTable(std::string_view name, std::string_view text) {
    const TableEntry* entry = Find(name);
    if (entry == nullptr) {
        engine::Log::Error("InstallTable error, no table named {}", name);
        return false;
    }
    return entry->install(text);
}

std::optional<CSV::CSVParseReport> DataMapManager::CheckTable(std::string_view name,
                                                              std::string_view text) {
    const TableEntry* entry = Find(name);
    if (entry == nullptr) {
        return std::nullopt;
    }
    return entry->check(text);
}
