#include "site/Table.h"

#include <chrono>
#include <iostream>

#include <malloc.h>

namespace zarvok::site {

namespace {

constexpr std::size_t changesAtOnce = 1000;
// Also the longest a change from elsewhere waits when no notice of it comes.
constexpr std::chrono::milliseconds followWait{500};
constexpr std::chrono::seconds retryAfterFault{1};

} // namespace

Table::Table(Store& store) : store_(store)
{
    Snapshot snapshot = store_.visibleEntries();
    sequence_ = snapshot.sequence;
    entries_.assign(std::move(snapshot.visible));
    // The snapshot's names are freed by now; give their pages back, so that a
    // large table does not keep twice its size for good.
    malloc_trim(0);
}

Table::~Table()
{
    if (follower_.joinable()) {
        follower_.request_stop();
        follower_.join();
    }
}

TablePage Table::page(std::int64_t offset, std::int64_t limit) const
{
    std::shared_lock lock(reading_);
    return TablePage{entries_.size(), entries_.slice(offset, limit)};
}

std::optional<Entry> Table::entry(std::int64_t id) const
{
    std::shared_lock lock(reading_);
    return entries_.find(id);
}

std::int64_t Table::total() const
{
    std::shared_lock lock(reading_);
    return entries_.size();
}

void Table::catchUp(std::int64_t sequence)
{
    std::lock_guard lock(catchingUp_);
    {
        std::shared_lock reading(reading_);
        if (sequence_ >= sequence)
            return;
    }
    applyChangesSince();
}

// Reads the changes outside the readers' lock and applies each batch under
// it briefly: readers wait for a few erases and inserts, never for the store.
void Table::applyChangesSince()
{
    for (;;) {
        const std::vector<Change> changes = store_.changesSince(sequence_, changesAtOnce);
        if (changes.empty())
            return;
        std::unique_lock writing(reading_);
        for (const Change& change : changes) {
            entries_.erase(change.entry.id);
            if (change.visible)
                entries_.insert(change.entry);
            sequence_ = change.sequence;
        }
        if (changes.size() < changesAtOnce)
            return;
    }
}

void Table::follow()
{
    follower_ = std::jthread([this](std::stop_token stop) {
        while (!stop.stop_requested()) {
            try {
                store_.waitForChanges(followWait);
                std::lock_guard lock(catchingUp_);
                applyChangesSince();
            } catch (const std::exception& error) {
                std::cerr << "zarvok-site: following the table: " << error.what() << "\n";
                std::this_thread::sleep_for(retryAfterFault);
            }
        }
    });
}

} // namespace zarvok::site
