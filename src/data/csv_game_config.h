#pragma once

#include "data/csv_data.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace CSV {

// The game configuration; the table holds one row, id 1. All of it is kept, none of it steers.
class CSVGameConfig final : public CSVData<CSVGameConfig> {
public:
    static constexpr std::string_view fileName = "gameconfig";

    std::int32_t iVersion = 0;
    std::string sServerAsset;
    std::string sCognitoPoolId;
    std::string sInterstitial_ID_iOS;
    std::string sInterstitial_ID_Android;
    std::string sVideo_ID_iOS;
    std::string sVideo_ID_Android;
    std::string sDes;

    void Init(CSVRow& row) override;
};

}  // namespace CSV
