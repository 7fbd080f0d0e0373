/*
 * Finds row 1 of the configuration table and reads the two Android ids from it. Both getters go
 * through GameConfig, so a missing table or row is logged there and they return an empty string.
 */
#include "data/game_config.h"

#include "engine/log/log.h"

std::shared_ptr<const CSV::CSVGameConfig> CGameConfig::GameConfig() {
    auto map = CSV::CSVGameConfig::dataMap();
    auto config = map ? map->Find(1) : nullptr;
    if (!config) {
        engine::Log::Error("GameConfig error, the game configuration has no row 1");
    }
    return config;
}

std::string CGameConfig::GetInterstitialID() {
    auto config = GameConfig();
    std::string id = config ? config->sInterstitial_ID_Android : std::string();
    engine::Log::Info("GetInterstitialID {}", id);
    return id;
}

std::string CGameConfig::GetRewardBasedID() {
    auto config = GameConfig();
    std::string id = config ? config->sVideo_ID_Android : std::string();
    engine::Log::Info("GetRewardBasedID {}", id);
    return id;
}
