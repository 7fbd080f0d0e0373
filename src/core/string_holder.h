#pragma once

#include <string>
#include <utility>
#include <vector>

// A stored list of strings.
class StringHolder {
public:
    explicit StringHolder(std::vector<std::string> lines) : content(std::move(lines)) {}

    std::vector<std::string> content;
};
