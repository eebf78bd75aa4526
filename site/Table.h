#pragma once

#include "site/Entry.h"
#include "site/index/RankedEntries.h"
#include "site/store/Store.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace zarvok::site {

struct TablePage {
    std::int64_t total = 0; // entries on the table, hidden ones left out
    std::vector<Entry> entries;
};

// The visible table in memory, loaded from the store at start and kept
// current with it, so that a page, a place and the total never wait on the
// database or on its writers. Every call is safe from any thread.
class Table {
public:
    explicit Table(Store& store);
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;
    ~Table();

    // Entries by place, from place offset + 1.
    TablePage page(std::int64_t offset, std::int64_t limit) const;
    // None for an unknown or hidden entry.
    std::optional<Entry> entry(std::int64_t id) const;
    std::int64_t total() const;

    // Returns once every change up to `sequence` is in the table, so that a
    // writer sees its own write.
    void catchUp(std::int64_t sequence);
    // Follows changes made by other servers and processes until destroyed;
    // they show within a second.
    void follow();

private:
    void applyChangesSince();

    Store& store_;
    mutable std::shared_mutex reading_;
    RankedEntries entries_;
    std::int64_t sequence_ = 0;
    std::mutex catchingUp_;
    std::jthread follower_;
};

} // namespace zarvok::site
