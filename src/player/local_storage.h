#pragma once

#include "player/base_storage.h"

// Keeps the player data in the engine's preference store, under the keys of LumoraPlayerPref.
class CLocalStorage final : public IBaseStorage {
public:
    // Writes every stored field of CPlayerData, then raises its OnSaveDataCompleted.
    void SaveData() override;
    // Reads every stored field into CPlayerData, then raises its OnLoadDataCompleted.
    void LoadData() override;
};
