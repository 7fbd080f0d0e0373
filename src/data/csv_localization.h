#pragma once

#include "data/csv_data.h"

#include <string>
#include <string_view>

namespace CSV {

// One localised text. No loader installs this table.
class CSVLocalization final : public CSVData<CSVLocalization> {
public:
    static constexpr std::string_view fileName = "localization";

    std::string sDescription;
    std::string sDefaultText;
    std::string sText;

    void Init(CSVRow& row) override;
};

}  // namespace CSV
