/*
 * Looks up localised texts by id, treating a missing table and a missing row alike; GetData logs
 * the miss, while GetText quietly returns an empty string.
 */
#include "data/localization.h"

#include "engine/log/log.h"

std::shared_ptr<const CSV::CSVLocalization> CLocalization::GetData(std::uint32_t id) {
    auto map = CSV::CSVLocalization::dataMap();
    auto row = map ? map->Find(id) : nullptr;
    if (!row) {
        engine::Log::Error("CLocalization.GetData error, no text {}", id);
    }
    return row;
}

std::string CLocalization::GetText(std::uint32_t id) {
    auto map = CSV::CSVLocalization::dataMap();
    auto row = map ? map->Find(id) : nullptr;
    return row ? row->sText : std::string();
}
