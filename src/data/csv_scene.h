#pragma once

#include "data/csv_scene_columns.h"

#include <string_view>

namespace CSV {

// One scene the flow can switch to; id is a SceneID.
class CSVScene final : public CSVSceneColumns<CSVScene> {
public:
    static constexpr std::string_view fileName = "scene";
};

}  // namespace CSV
