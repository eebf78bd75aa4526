/*
 * Builds the JSON form of table entries, one by one or as a page that reuses the single-entry
 * form.
 */
#include "site/EntryJson.h"

#include "site/Timestamp.h"

namespace zarvok::site {

nlohmann::json entryJson(const Entry& entry)
{
    nlohmann::json json = {{"id", entry.id},     {"place", entry.place}, {"score", entry.score},
                           {"name", entry.name}, {"rank", entry.rank},   {"days", entry.days},
                           {"submitted", isoUtc(entry.submitted)},       {"verified", entry.verified},
                           {"daily", nullptr}};
    // The key is present in either case, so readers find null rather than a missing field.
    if (!entry.daily.empty())
        json["daily"] = entry.daily;
    return json;
}

nlohmann::json pageJson(const TablePage& page)
{
    // Made an array explicitly, so that an empty page gives [] and not null.
    auto entries = nlohmann::json::array();
    for (const Entry& entry : page.entries)
        entries.push_back(entryJson(entry));
    return {{"total", page.total}, {"entries", std::move(entries)}};
}

} // namespace zarvok::site
