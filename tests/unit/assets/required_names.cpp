/*
 * Reads a table of whitespace-separated rows, keeping the line number of each and marking
 * malformed rows instead of dropping them.
 */
#include "unit/assets/required_names.h"

#include <fstream>
#include <sstream>

namespace tulip::testing {

std::vector<RequiredName> readRequiredNames(const std::string& tableFile) {
    std::vector<RequiredName> rows;
    std::ifstream in(tableFile);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream fields(line);
        RequiredName row;
        row.line = number;
        // Blank lines fail this read and are skipped like comments, but the loop still counts
        // them.
        if (!(fields >> row.file) || row.file[0] == '#') continue;
        std::string extra;
        // A fourth word makes the last read succeed, which also marks the row as malformed.
        if (!(fields >> row.kind >> row.name) || (fields >> extra) ||
            (row.kind != "path" && row.kind != "empty" && row.kind != "animation" && row.kind != "file"))
            row.kind.clear();
        rows.push_back(row);
    }
    return rows;
}

}  // namespace tulip::testing
