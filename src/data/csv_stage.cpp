/*
 * Reads a stage row into its fields and looks stages up by id in the installed table.
 */
#include "data/csv_stage.h"

#include "engine/log/log.h"

namespace CSV {

void CSVStage::Init(CSVRow& row) {
    CSVData<>::Init(row);
    sStageName = row.Text(1, "sStageName");
    iLevel = row.Integer(2, "iLevel");
    sIconPath = row.Text(3, "sIconPath");
    fTime = row.Decimal(4, "fTime");
    vSize = row.IntegerList(5, "vSize");
    iCharacterTypeMax = row.Integer(6, "iCharacterTypeMax");
    iCharacterPerType = row.IntegerList(7, "iCharacterPerType");
    // A number outside 0 to ShuffleChicken is noted but still stored, so the field may hold no
    // named value.
    eObstructive = row.Enum(8, "eObstructive", eObstructiveType::ShuffleChicken);
    iObstructiveCount = row.Integer(9, "iObstructiveCount");
    fObstructiveTimeList = row.DecimalList(10, "fObstructiveTimeList");
    iOrder = row.UnsignedList(11, "iOrder");
    vOffset = row.Vector(12, "vOffset");
}

std::shared_ptr<const CSVStage> CSVStage::GetStage(int level) {
    auto map = dataMap();
    // Ids are unsigned, so without the sign check -1 would look up 4294967295. A missing table
    // ends in the same logged null.
    auto stage = (map && level >= 0) ? map->Find(static_cast<std::uint32_t>(level)) : nullptr;
    if (!stage) {
        engine::Log::Error("GetStage error, no stage {}", level);
    }
    return stage;
}

}  // namespace CSV
