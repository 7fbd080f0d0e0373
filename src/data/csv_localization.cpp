/*
 * Copies cells 1 to 3 of a row into strings after the base Init.
 */
#include "data/csv_localization.h"

namespace CSV {

void CSVLocalization::Init(CSVRow& row) {
    CSVData<>::Init(row);
    sDescription = row.Text(1, "sDescription");
    sDefaultText = row.Text(2, "sDefaultText");
    sText = row.Text(3, "sText");
}

}  // namespace CSV
