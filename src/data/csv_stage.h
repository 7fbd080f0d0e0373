#pragma once

#include "data/csv_data.h"
#include "data/csv_number_list.h"
#include "data/e_obstructive_type.h"
#include "engine/math/vector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace CSV {

// One stage: its grid, its character types, its clock and its obstructive.
class CSVStage final : public CSVData<CSVStage> {
public:
    static constexpr std::string_view fileName = "stage";

    std::string sStageName;
    std::int32_t iLevel = 0;
    std::string sIconPath;
    float fTime = 0;
    NumberList<std::int32_t> vSize;  // columns, rows
    std::int32_t iCharacterTypeMax = 0;
    NumberList<std::int32_t> iCharacterPerType;
    eObstructiveType eObstructive = eObstructiveType::None;
    std::int32_t iObstructiveCount = 0;
    NumberList<float> fObstructiveTimeList;
    NumberList<std::uint32_t> iOrder;
    engine::Vector3 vOffset;  // zero: the grid stands at its default position

    void Init(CSVRow& row) override;

    // The stage with id `level`, or null (logged) when the table has none.
    [[nodiscard]] static std::shared_ptr<const CSVStage> GetStage(int level);
};

}  // namespace CSV
