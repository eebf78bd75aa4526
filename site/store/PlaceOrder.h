#pragma once

#include "site/Entry.h"

#include <vector>

namespace zarvok::site {

// Puts entries in place order: by score, highest first, and equal scores by
// id, the earlier entry first. A store reads its table front to back and
// sorts here: at a million entries a second, where walking an index in place
// order reads the table at random and takes several.
void sortByPlace(std::vector<Entry>& entries);

} // namespace zarvok::site
