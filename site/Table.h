#pragma once

#include "site/Entry.h"
#include "site/index/RankedEntries.h"
#include "site/store/Store.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace zarvok::site {

// Which of the site's tables: the world's, its verified games alone, or the
// verified games of one day's market. Each has places of its own.
struct Board {
    enum class Kind { World, Verified, Daily };
    Kind kind = Kind::World;
    std::string day; // "YYYY-MM-DD", for Daily

    static Board world() { return {}; }
    static Board verified() { return {Kind::Verified, {}}; }
    static Board daily(std::string day) { return {Kind::Daily, std::move(day)}; }
};

struct TablePage {
    std::int64_t total = 0; // entries on the board, hidden ones left out
    std::vector<Entry> entries;
};

// The visible tables in memory, loaded from the store at start and kept
// current with it, so that a page, a place and the total never wait on the
// database or on its writers. Every call is safe from any thread.
class Table {
public:
    explicit Table(Store& store);
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;
    ~Table();

    // Entries by place on `board`, from place offset + 1.
    TablePage page(const Board& board, std::int64_t offset, std::int64_t limit) const;
    // The entry with its place on `board`; none for an unknown or hidden entry or one not on that board.
    std::optional<Entry> entry(const Board& board, std::int64_t id) const;
    std::int64_t total(const Board& board) const;

    TablePage page(std::int64_t offset, std::int64_t limit) const { return page(Board::world(), offset, limit); }
    std::optional<Entry> entry(std::int64_t id) const { return entry(Board::world(), id); }
    std::int64_t total() const { return total(Board::world()); }

    // Returns once every change up to `sequence` is in the table, so that a
    // writer sees its own write.
    void catchUp(std::int64_t sequence);
    // Follows changes made by other servers and processes until destroyed;
    // they show within a second.
    void follow();

private:
    // The board's index; none for a day without entries.
    const RankedEntries* indexOf(const Board& board) const;
    void erase(std::int64_t id);
    void insert(const Entry& entry);
    void applyChangesSince();

    Store& store_;
    mutable std::shared_mutex reading_;
    RankedEntries world_;
    RankedEntries verified_;
    std::map<std::string, RankedEntries, std::less<>> days_;
    std::int64_t sequence_ = 0;
    std::mutex catchingUp_;
    std::jthread follower_;
};

} // namespace zarvok::site
