#pragma once

#include "data/csv_data.h"

#include <cstdint>
#include <string>

namespace CSV {

// The nine columns that the scene and map tables share.
template <class T>
class CSVSceneColumns : public CSVData<T> {
public:
    std::uint32_t iMapInfo = 0;
    std::string sMapName;
    std::int32_t eType = 0;  // an eSceneType: HOME 1, GAME 2, STORY 3
    std::int32_t iLevel = 0;
    std::uint32_t iNextMapID = 0;
    std::string sPath;  // the scene's name, from which its paths are built
    std::uint32_t iMusicTypeID = 0;
    std::string sIconPath;

    void Init(CSVRow& row) override {
        this->CSVData<>::Init(row);
        iMapInfo = row.Unsigned(1, "iMapInfo");
        sMapName = row.Text(2, "sMapName");
        eType = row.Integer(3, "eType");
        iLevel = row.Integer(4, "iLevel");
        iNextMapID = row.Unsigned(5, "iNextMapID");
        sPath = row.Text(6, "sPath");
        iMusicTypeID = row.Unsigned(7, "iMusicTypeID");
        sIconPath = row.Text(8, "sIconPath");
    }

protected:
    CSVSceneColumns() = default;
};

}  // namespace CSV
