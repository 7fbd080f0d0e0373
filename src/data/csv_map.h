#pragma once

#include "data/csv_scene_columns.h"

#include <string_view>

namespace CSV {

// The map table: the scene table's columns, loaded and kept but read by nothing.
class CSVMap final : public CSVSceneColumns<CSVMap> {
public:
    static constexpr std::string_view fileName = "map";
};

}  // namespace CSV
