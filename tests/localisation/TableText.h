#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace toytrain::localisation::testing {

/// Rows of tab-separated cells, each row ended with `rowEnd`.
inline std::string TableText(std::initializer_list<std::vector<std::string>> rows, const std::string& rowEnd = "\n")
{
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) text += (i ? "\t" : "") + row[i];
        text += rowEnd;
    }
    return text;
}

}  // namespace toytrain::localisation::testing
