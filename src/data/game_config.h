#pragma once

#include "data/csv_game_config.h"

#include <memory>
#include <string>

// Reads the game configuration, row 1 of its table.
class CGameConfig {
public:
    // Row 1, or null (logged) when the table has none.
    [[nodiscard]] static std::shared_ptr<const CSV::CSVGameConfig> GameConfig();
    // The Android units of the configuration ("" without one).
    [[nodiscard]] static std::string GetInterstitialID();
    [[nodiscard]] static std::string GetRewardBasedID();
};
