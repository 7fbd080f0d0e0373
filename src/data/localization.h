#pragma once

#include "data/csv_localization.h"

#include <cstdint>
#include <memory>
#include <string>

// Ids of the localised texts.
enum class Localization_ID : std::uint32_t {
    FarAway = 101,
};

// Reads the localisation table.
class CLocalization {
public:
    // The row, or null (logged) when the table has no such id or is not installed.
    [[nodiscard]] static std::shared_ptr<const CSV::CSVLocalization> GetData(std::uint32_t id);
    // The row's sText, or "" when the table has no such id.
    [[nodiscard]] static std::string GetText(std::uint32_t id);
};
