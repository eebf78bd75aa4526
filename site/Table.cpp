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
    // Each in place order already, as the snapshot is.
    std::vector<Entry> verified;
    std::map<std::string, std::vector<Entry>, std::less<>> days;
    for (const Entry& entry : snapshot.visible) {
        if (entry.verified)
            verified.push_back(entry);
        if (!entry.daily.empty())
            days[entry.daily].push_back(entry);
    }
    world_.assign(std::move(snapshot.visible));
    verified_.assign(std::move(verified));
    for (auto& [day, entries] : days)
        days_[day].assign(std::move(entries));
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

const RankedEntries* Table::indexOf(const Board& board) const
{
    switch (board.kind) {
    case Board::Kind::World: return &world_;
    case Board::Kind::Verified: return &verified_;
    case Board::Kind::Daily: break;
    }
    const auto day = days_.find(board.day);
    return day == days_.end() ? nullptr : &day->second;
}

TablePage Table::page(const Board& board, std::int64_t offset, std::int64_t limit) const
{
    std::shared_lock lock(reading_);
    const RankedEntries* index = indexOf(board);
    if (!index)
        return {};
    return TablePage{index->size(), index->slice(offset, limit)};
}

std::optional<Entry> Table::entry(const Board& board, std::int64_t id) const
{
    std::shared_lock lock(reading_);
    const RankedEntries* index = indexOf(board);
    return index ? index->find(id) : std::nullopt;
}

std::int64_t Table::total(const Board& board) const
{
    std::shared_lock lock(reading_);
    const RankedEntries* index = indexOf(board);
    return index ? index->size() : 0;
}

// Every entry of the verified and daily boards is on the world's: what it
// was there says which others hold it.
void Table::erase(std::int64_t id)
{
    const auto old = world_.find(id);
    if (!old)
        return;
    world_.erase(id);
    if (old->verified)
        verified_.erase(id);
    if (const auto day = days_.find(old->daily); day != days_.end()) {
        day->second.erase(id);
        if (day->second.size() == 0)
            days_.erase(day);
    }
}

void Table::insert(const Entry& entry)
{
    world_.insert(entry);
    if (entry.verified)
        verified_.insert(entry);
    if (!entry.daily.empty())
        days_[entry.daily].insert(entry);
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
            erase(change.entry.id);
            if (change.visible)
                insert(change.entry);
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
