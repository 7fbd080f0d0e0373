#pragma once

// Where the player data is saved to and loaded from.
class IBaseStorage {
public:
    virtual ~IBaseStorage() = default;
    virtual void SaveData() = 0;
    virtual void LoadData() = 0;
};
