/*
 * Sorts in place; the id breaks ties, so std::sort need not be stable for distinct ids.
 */
#include "site/store/PlaceOrder.h"

#include <algorithm>

namespace zarvok::site {

void sortByPlace(std::vector<Entry>& entries)
{
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.score != b.score ? a.score > b.score : a.id < b.id;
    });
}

} // namespace zarvok::site
