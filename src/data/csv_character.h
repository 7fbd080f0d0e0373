/*
 * Declares a table row type whose parsing and installed table come from the CSVData base; passing
 * itself as the template argument gives it a table of its own.
 */
#pragma once

#include "data/csv_data.h"
#include "engine/math/color.h"

#include <string>
#include <string_view>

namespace CSV {

// One character type: its pictures and colours.
class CSVCharacter final : public CSVData<CSVCharacter> {
public:
    static constexpr std::string_view fileName = "character";

    std::string sName;
    std::string sIcon;
    std::string sDefaultBackground;
    std::string sEffectRemoveIcon;
    engine::Color hideColor;
    engine::Color C_02_Star_Color;
    engine::Color C_03_Dot_Color;

    void Init(CSVRow& row) override;
};

}  // namespace CSV
