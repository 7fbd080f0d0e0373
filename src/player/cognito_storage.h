#pragma once

#include "player/base_storage.h"

// The cloud storage of the player data. The game keeps its progress on the device only, so this
// storage keeps nothing, and nothing selects it.
class CCognitoStorage final : public IBaseStorage {
public:
    void SaveData() override {}
    void LoadData() override {}
};
