/*
 * Reads the configuration row by fixed cell position, 1 to 8, after the base Init has kept all
 * cells and taken the id from cell 0.
 */
#include "data/csv_game_config.h"

namespace CSV {

void CSVGameConfig::Init(CSVRow& row) {
    CSVData<>::Init(row);
    iVersion = row.Integer(1, "iVersion");
    sServerAsset = row.Text(2, "sServerAsset");
    sCognitoPoolId = row.Text(3, "sCognitoPoolId");
    sInterstitial_ID_iOS = row.Text(4, "sInterstitial_ID_iOS");
    sInterstitial_ID_Android = row.Text(5, "sInterstitial_ID_Android");
    sVideo_ID_iOS = row.Text(6, "sVideo_ID_iOS");
    sVideo_ID_Android = row.Text(7, "sVideo_ID_Android");
    sDes = row.Text(8, "sDes");
}

}  // namespace CSV
