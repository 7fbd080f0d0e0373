/*
 * Fills an item from cells 1 to 3 after the base Init.
 */
#include "data/csv_item.h"

namespace CSV {

void CSVItem::Init(CSVRow& row) {
    CSVData<>::Init(row);
    sName = row.Text(1, "sName");
    sIcon = row.Text(2, "sIcon");
    eKind = row.Enum(3, "eKind", eItemKind::BlackHole);
}

}  // namespace CSV
