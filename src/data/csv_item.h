#pragma once

#include "data/csv_data.h"
#include "data/e_item_kind.h"

#include <string>
#include <string_view>

namespace CSV {

// One item offered to the player.
class CSVItem final : public CSVData<CSVItem> {
public:
    static constexpr std::string_view fileName = "item";

    std::string sName;
    std::string sIcon;
    eItemKind eKind = eItemKind::ShootingStar;

    void Init(CSVRow& row) override;
};

}  // namespace CSV
