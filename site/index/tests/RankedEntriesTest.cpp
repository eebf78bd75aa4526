/*
 * Checks RankedEntries against PlainTable, a sorted vector simple enough to trust by reading. The
 * random tests apply the same changes to both and let expectSame compare size, lookups and slices,
 * places included. RandomEntries draws from few scores and ids, so that ties and refused inserts
 * come up often. The remaining tests fix small cases by hand: equal scores, an empty table,
 * repeated ids and input that must be refused.
 */
#include "site/index/RankedEntries.h"

#include "rules/Catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>

namespace zarvok::site::test {

namespace {

// Valid in every field, so that a test can spoil one of them and know what caused the refusal.
Entry entry(std::int64_t id, std::int32_t score)
{
    return Entry{id, 0, score, "Player " + std::to_string(id), "dealer", 12, 1700000000 + id, false, {}};
}

std::vector<std::int64_t> idsOf(const std::vector<Entry>& entries)
{
    std::vector<std::int64_t> ids;
    for (const Entry& e : entries)
        ids.push_back(e.id);
    return ids;
}

std::vector<std::int64_t> placesOf(const std::vector<Entry>& entries)
{
    std::vector<std::int64_t> places;
    for (const Entry& e : entries)
        places.push_back(e.place);
    return places;
}

// The table kept the obvious way: a vector in table order, places by position.
class PlainTable {
public:
    bool insert(Entry e)
    {
        if (contains(e.id))
            return false;
        // Finds the first row that belongs below the new one: a lower score, or the same score
        // with a higher id. When there is none, the entry goes to the end.
        const auto at = std::find_if(rows_.begin(), rows_.end(), [&](const Entry& row) {
            return row.score < e.score || (row.score == e.score && row.id > e.id);
        });
        rows_.insert(at, std::move(e));
        return true;
    }
    bool erase(std::int64_t id)
    {
        return std::erase_if(rows_, [&](const Entry& row) { return row.id == id; }) == 1;
    }
    bool contains(std::int64_t id) const
    {
        return std::any_of(rows_.begin(), rows_.end(), [&](const Entry& row) { return row.id == id; });
    }
    std::int64_t size() const { return static_cast<std::int64_t>(rows_.size()); }
    std::vector<Entry> slice(std::int64_t offset, std::int64_t limit) const
    {
        std::vector<Entry> rows;
        // An offset at or past the end gives no rows. A negative one is not handled here, so
        // expectSame raises it to 0 first.
        for (std::int64_t i = offset; i < offset + limit && i < size(); ++i) {
            rows.push_back(rows_[static_cast<std::size_t>(i)]);
            rows.back().place = i + 1;
        }
        return rows;
    }
    std::optional<Entry> find(std::int64_t id) const
    {
        const auto row = std::find_if(rows_.begin(), rows_.end(), [&](const Entry& r) { return r.id == id; });
        if (row == rows_.end())
            return std::nullopt;
        Entry found = *row;
        found.place = row - rows_.begin() + 1;
        return found;
    }

private:
    std::vector<Entry> rows_;
};

// Many entries share a score, names use the code page's own letters, and
// every rank title occurs, so that order, ties and packing are all exercised.
class RandomEntries {
public:
    // Few enough that random ids often hit an entry already in the table, and that expectSame can
    // look up every id after each step.
    static constexpr std::int64_t ids = 300;

    explicit RandomEntries(unsigned seed) : random_(seed) {}

    Entry make(std::int64_t id)
    {
        // The empty name and the one of 63 characters are the ends of the accepted range; the
        // accented letter, the euro sign and the trade mark sign need the conversion both ways.
        static const std::string names[] = {"Ann", "Ren\u00E9 \u20AC\u0178", "", std::string(63, 'z'), "\u2122 x"};
        // The empty day is listed twice, so that about half of the entries have none.
        static const std::string days[] = {"", "", "2026-12-15", "1999-01-31"};
        const auto pick = [&](std::size_t count) {
            return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
        };
        // A braced list is evaluated from left to right, so the draws happen in a fixed order and
        // a seed gives the same entries again. Six possible scores over 300 ids put about 50
        // entries on each.
        return Entry{id,
                     0,
                     static_cast<std::int32_t>(pick(6) * 1000),
                     names[pick(std::size(names))],
                     std::string(ranks[pick(ranks.size())].title),
                     static_cast<std::int32_t>(1 + pick(55)),
                     1700000000 + static_cast<std::int64_t>(pick(1000000)),
                     pick(2) == 1,
                     days[pick(std::size(days))]};
    }
    std::int64_t anyId() { return std::uniform_int_distribution<std::int64_t>(1, ids)(random_); }
    int roll(int sides) { return std::uniform_int_distribution<int>(0, sides - 1)(random_); }

private:
    std::mt19937 random_;
};

// A failed ASSERT leaves this function but not the test that called it, so the trace is what tells
// which step went wrong.
void expectSame(const RankedEntries& index, const PlainTable& plain, const std::string& step)
{
    SCOPED_TRACE(step);
    ASSERT_EQ(index.size(), plain.size());
    // Goes one id beyond either end of the range, to ids that must be absent from both tables.
    for (std::int64_t id = 0; id <= RandomEntries::ids + 1; ++id)
        ASSERT_EQ(index.find(id), plain.find(id)) << "id " << id;
    const std::int64_t size = plain.size();
    // The ranges cover the top, the middle, a slice cut short by the end, the last row, offsets at
    // and past the end, and a limit above the size. In a small table some offsets turn negative,
    // which the index has to take as 0 itself.
    for (const auto& [offset, limit] : {std::pair<std::int64_t, std::int64_t>{0, 10},
                                        {size / 2 - 3, 7},
                                        {size - 4, 10},
                                        {size - 1, 1},
                                        {size, 5},
                                        {size + 7, 5},
                                        {0, size + 1}})
        ASSERT_EQ(index.slice(offset, limit), plain.slice(std::max<std::int64_t>(offset, 0), limit))
            << "offset " << offset << " limit " << limit;
}

} // namespace

TEST(RankedEntries, FollowsAPlainSortedTableThroughInsertsHidesAndUnhides)
{
    for (const unsigned seed : {1u, 2u}) {
        RandomEntries random(seed);
        RankedEntries index;
        PlainTable plain;
        std::vector<Entry> start;
        // The odd ids come first, which leaves the even ones free for inserts that succeed.
        for (std::int64_t id = 1; id <= RandomEntries::ids; id += 2)
            start.push_back(random.make(id));
        for (const Entry& e : start)
            plain.insert(e);
        index.assign(start);
        expectSame(index, plain, "assigned");

        std::vector<Entry> hidden;
        for (int step = 0; step < 1000; ++step) {
            // Four rolls in ten try a new entry, three hide one and three bring a hidden one back.
            const int roll = random.roll(10);
            if (roll < 4) {
                // The id may be taken already; then both tables must refuse and keep the entry
                // they have.
                const Entry e = random.make(random.anyId());
                ASSERT_EQ(index.insert(e), plain.insert(e));
            } else if (roll < 7) {
                const std::int64_t id = random.anyId();
                if (auto shown = plain.find(id)) {
                    // The place belongs to the moment of the lookup, so it is cleared to make the
                    // copy look like fresh input.
                    shown->place = 0;
                    hidden.push_back(*shown);
                }
                ASSERT_EQ(index.erase(id), plain.erase(id));
            } else if (!hidden.empty()) {
                // Entries stay in the list after they return, so the same one can be drawn again,
                // or its id may meanwhile belong to another entry. Both tables must then answer
                // false.
                const Entry e = hidden[static_cast<std::size_t>(random.roll(static_cast<int>(hidden.size())))];
                ASSERT_EQ(index.insert(e), plain.insert(e));
            }
            expectSame(index, plain, "step " + std::to_string(step));
        }
    }
}

TEST(RankedEntries, AssignTakesEntriesInAnyOrderAndReplacesWhatWasThere)
{
    RandomEntries random(7);
    std::vector<Entry> entries;
    for (std::int64_t id = 1; id <= RandomEntries::ids; ++id)
        entries.push_back(random.make(id));
    PlainTable plain;
    for (const Entry& e : entries)
        plain.insert(e);

    RankedEntries index;
    // This id lies outside the assigned range, and expectSame looks it up too, so an assign that
    // added to the old content would be caught.
    index.insert(entry(RandomEntries::ids + 1, 5));
    std::shuffle(entries.begin(), entries.end(), std::mt19937(8));
    index.assign(entries);
    expectSame(index, plain, "shuffled");

    // Rows in table order take the path through assign that needs no sort. It also replaces a full
    // table, where the first assign replaced a single entry.
    std::vector<Entry> sorted = plain.slice(0, plain.size());
    for (Entry& e : sorted)
        e.place = 0;
    index.assign(sorted);
    expectSame(index, plain, "already in order");

    // Emptying a filled table must clear the root and the id map, which size and find check in
    // turn.
    index.assign({});
    EXPECT_EQ(index.size(), 0);
    EXPECT_EQ(index.find(1), std::nullopt);
}

TEST(RankedEntries, EqualScoresKeepTheEarlierSubmissionAbove)
{
    RankedEntries index;
    // Ids 3, 4 and 5 share a score and arrive as 5, 3, 4, so neither the order of arrival nor the
    // score alone could give the expected result.
    for (const auto& [id, score] : {std::pair{5, 100}, {3, 100}, {9, 200}, {4, 100}, {1, 50}})
        ASSERT_TRUE(index.insert(entry(id, score)));
    const std::vector<Entry> all = index.slice(0, 10);
    EXPECT_EQ(idsOf(all), (std::vector<std::int64_t>{9, 3, 4, 5, 1}));
    EXPECT_EQ(placesOf(all), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(index.find(4)->place, 3);

    ASSERT_TRUE(index.erase(3));
    EXPECT_EQ(idsOf(index.slice(0, 10)), (std::vector<std::int64_t>{9, 4, 5, 1}));
    // With id 3 gone, 9 and 4 are ahead of 5, which moves up from place 4 to 3.
    EXPECT_EQ(index.find(5)->place, 3);
    ASSERT_TRUE(index.insert(entry(3, 100)));
    EXPECT_EQ(index.find(3)->place, 2) << "unhidden, it takes its old place back";
    EXPECT_EQ(index.find(4)->place, 3);
}

TEST(RankedEntries, EmptyAndSingleEntryEdges)
{
    RankedEntries index;
    EXPECT_EQ(index.size(), 0);
    EXPECT_EQ(index.find(1), std::nullopt);
    EXPECT_TRUE(index.slice(0, 10).empty());
    EXPECT_FALSE(index.erase(1));

    const Entry only = entry(1, 0);
    ASSERT_TRUE(index.insert(only));
    // The entry went in with place 0; the lookup must fill in 1 and return the other fields
    // unchanged.
    Entry placed = only;
    placed.place = 1;
    EXPECT_EQ(index.find(1), placed);
    EXPECT_EQ(index.slice(0, 1), std::vector<Entry>{placed});
    EXPECT_EQ(index.slice(-3, 1), std::vector<Entry>{placed}) << "a negative offset counts as 0";
    EXPECT_TRUE(index.slice(1, 1).empty()) << "offset exactly at the end";
    EXPECT_TRUE(index.slice(0, 0).empty());
    EXPECT_TRUE(index.slice(0, -1).empty());

    // Removing the last entry must bring the tree back to the empty state, not leave a root that
    // points at a freed slot.
    ASSERT_TRUE(index.erase(1));
    EXPECT_EQ(index.size(), 0);
    EXPECT_TRUE(index.slice(0, 1).empty());
}

TEST(RankedEntries, AKnownIdIsNotInsertedTwice)
{
    RankedEntries index;
    ASSERT_TRUE(index.insert(entry(7, 10)));
    // The second entry differs in score, which shows that the id alone decides and that the first
    // score survives.
    EXPECT_FALSE(index.insert(entry(7, 999)));
    EXPECT_EQ(index.size(), 1);
    EXPECT_EQ(index.find(7)->score, 10);
}

TEST(RankedEntries, RefusesWhatItCannotKeepAndKeepsWhatItHad)
{
    Entry unknownRank = entry(2, 1);
    unknownRank.rank = "kingpin";
    Entry unwritableName = entry(2, 1);
    // This letter has no byte in Windows-1252, so the conversion fails whatever the length.
    unwritableName.name = "\u0100";
    Entry longName = entry(2, 1);
    // One character above the longest name that RandomEntries uses.
    longName.name = std::string(64, 'z');
    Entry shortDay = entry(2, 1);
    // Nine characters here and eleven below, one to each side of the ten that a date takes.
    shortDay.daily = "2026-1-15";
    Entry longDay = entry(2, 1);
    longDay.daily = "2026-12-150";
    RankedEntries index;
    ASSERT_TRUE(index.insert(entry(1, 5)));

    for (const Entry& bad : {unknownRank, unwritableName, longName, shortDay, longDay}) {
        EXPECT_THROW(index.insert(bad), std::invalid_argument) << bad.rank << " " << bad.name;
        // A good entry comes first, so a table filled while checking would show id 3 afterwards.
        EXPECT_THROW(index.assign({entry(3, 1), bad}), std::invalid_argument) << bad.rank << " " << bad.name;
    }
    // The scores differ, so the two entries have different keys and sort without conflict; it
    // takes the id map to notice the repeat.
    EXPECT_THROW(index.assign({entry(3, 1), entry(4, 1), entry(3, 2)}), std::invalid_argument) << "an id twice";
    // After all the refusals, the entry from before must be alone in the table and still in first
    // place.
    EXPECT_EQ(index.size(), 1);
    EXPECT_EQ(index.find(1)->place, 1);
    EXPECT_EQ(index.find(2), std::nullopt);
    EXPECT_EQ(index.find(3), std::nullopt);
}

} // namespace zarvok::site::test
