/*
 * Turns a JSON table into rows of text cells, replacing what an earlier Init stored.
 */
#include "core/file_stream_holder.h"

namespace {

std::string CellText(const nlohmann::json& cell) {
    if (cell.is_string()) {
        return cell.get<std::string>();
    }
    if (cell.is_null()) {
        return {};
    }
    // The number 12 becomes "12"; strings are handled earlier because dump would add quotes.
    return cell.dump();
}

}  // namespace

void FileStreamHolder::Init(const nlohmann::json& rows) {
    content.clear();
    if (!rows.is_array()) {
        return;
    }
    content.reserve(rows.size());
    for (const auto& row : rows) {
        FileStreamElement element;
        if (row.is_array()) {
            element.content.reserve(row.size());
            for (const auto& cell : row) {
                element.content.push_back(CellText(cell));
            }
        }
        // Added even when the row has no cells, so row indexes match the input.
        content.push_back(std::move(element));
    }
}
