#pragma once

#include "site/store/Store.h"

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace zarvok::site {

struct ImportedLine {
    std::int64_t line = 0;
    std::string reason;
};

struct ImportReport {
    std::int64_t taken = 0;
    std::int64_t alreadyThere = 0; // the same game, shown or hidden
    std::vector<ImportedLine> refused;
};

// Enters High Score Codes, one a line (blank lines skipped), with the same
// checks as a submission, in batches so that a whole table moves quickly.
ImportReport importCodes(Store& store, std::istream& codes, std::int64_t submittedAt);

} // namespace zarvok::site
