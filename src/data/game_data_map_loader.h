#pragma once

#include "data/i_data_map_loader.h"

// The game's table loader. With server storage the configuration, stage and character tables
// come from the data server instead of the shipped files.
class CGameDataMapLoader final : public IDataMapLoader {
public:
    explicit CGameDataMapLoader(bool bUseServerStorage) : m_bUseServerStorage(bUseServerStorage) {}

    void LoadFile() override;
    void LoadFileOfMap() override {}

private:
    bool m_bUseServerStorage;
};
