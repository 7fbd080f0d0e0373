/*
 * Fills a character row from fixed cell positions; the base Init runs first, keeping the cells and
 * taking the id from cell 0.
 */
#include "data/csv_character.h"

namespace CSV {

void CSVCharacter::Init(CSVRow& row) {
    CSVData<>::Init(row);
    sName = row.Text(1, "sName");
    sIcon = row.Text(2, "sIcon");
    sDefaultBackground = row.Text(3, "sDefaultBackground");
    sEffectRemoveIcon = row.Text(4, "sEffectRemoveIcon");
    hideColor = row.HexColor(5, "hideColor");
    C_02_Star_Color = row.HexColor(6, "C_02_Star_Color");
    C_03_Dot_Color = row.HexColor(7, "C_03_Dot_Color");
}

}  // namespace CSV
