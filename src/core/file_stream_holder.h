#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// One stored row: its cells as text.
struct FileStreamElement {
    std::vector<std::string> content;
};

// A stored table of already split rows, read by the data-table framework.
class FileStreamHolder {
public:
    // Fills the rows from `rows`, an array of rows each an array of cells, in order. A text
    // cell is taken as it stands, another value as its JSON text, null as ""; a row that is
    // not an array has no cells.
    void Init(const nlohmann::json& rows);

    std::vector<FileStreamElement> content;
};
