/*
 * Submits, hides and restores entries in a store backed by a SQLite file, and checks what a
 * followed Table then shows on its world, verified and daily boards. The fixture gives each test a
 * fresh folder, store and table. Its helpers change the store first, then have the table catch up
 * to a sequence number, so each read sees the change just made. Two of them also build a second
 * table from the same store and expect it to agree with the one that followed along.
 */
#include "TempFolder.h"
#include "site/Table.h"

#include <gtest/gtest.h>

namespace zarvok::site::test {

namespace {

NewEntry code(std::int32_t score, std::string name)
{
    // Braces evaluate their parts from left to right, so "CODE-" + name is built before name is
    // moved away. The same name gives the same code text, and the last two fields stay empty.
    return NewEntry{"CODE-" + name, Submission{score, std::move(name), "dealer", 30}, 1'700'000'000, {}, {}};
}

NewEntry replayed(std::int32_t score, std::string name, std::string day)
{
    // The reverse of code(): the first field is empty and the last two are set. An empty day is
    // allowed, which puts the entry on the verified board but on no daily one.
    return NewEntry{{}, Submission{score, std::move(name), "dealer", 30}, 1'700'000'000, "REPLAY", std::move(day)};
}

std::vector<std::string> namesOn(const Table& table, const Board& board)
{
    std::vector<std::string> names;
    for (const Entry& entry : table.page(board, 0, 100).entries)
        names.push_back(entry.name);
    return names;
}

class TableTest : public ::testing::Test {
protected:
    std::int64_t enter(const NewEntry& entry)
    {
        // A span over the one entry makes a batch of one, so front() is its result, copied out
        // before the returned batch goes away.
        const SubmitResult result = store->submit(std::span(&entry, 1)).front();
        table->catchUp(result.sequence);
        return result.entry.id;
    }

    void setHidden(std::int64_t id, bool hidden)
    {
        // ASSERT_TRUE leaves this helper alone, not the test that called it, and needs the void
        // return type. After a failure the catch-up is skipped and the test runs on.
        ASSERT_TRUE(store->setHidden(id, hidden));
        // The store's setHidden answers just whether it worked, so the sequence to catch up to is
        // read from the store afterwards.
        table->catchUp(store->visibleEntries().sequence);
    }

    // The boards of a table loaded anew from the store are the followed ones.
    void expectLoadedAlike(const std::vector<Board>& boards)
    {
        const Table loaded(*store);
        for (const Board& board : boards)
            EXPECT_EQ(loaded.page(board, 0, 100).entries, table->page(board, 0, 100).entries) << board.day;
    }

    // The order of these three members matters. Each is built from the one before it, and
    // destruction runs backwards: the table goes before the store it was built on, and the store
    // before the folder holding its database is removed.
    TempFolder folder;
    std::unique_ptr<Store> store = openStore("sqlite:" + (folder.path() / "site.sqlite").string(), {});
    std::optional<Table> table{std::in_place, *store};
};

} // namespace

// 900 ann (15th), 800 bob (code), 700 cid (15th), 600 dan (16th), 500 eve (own seed).
TEST_F(TableTest, EachBoardHoldsItsOwnGamesWithPlacesOfItsOwn)
{
    // Entered out of score order, so the boards' order can't come from the order of arrival.
    enter(replayed(700, "cid", "2026-12-15"));
    enter(code(800, "bob"));
    enter(replayed(600, "dan", "2026-12-16"));
    enter(replayed(500, "eve", ""));
    const std::int64_t ann = enter(replayed(900, "ann", "2026-12-15"));

    EXPECT_EQ(namesOn(*table, Board::world()), (std::vector<std::string>{"ann", "bob", "cid", "dan", "eve"}));
    EXPECT_EQ(namesOn(*table, Board::verified()), (std::vector<std::string>{"ann", "cid", "dan", "eve"}));
    EXPECT_EQ(namesOn(*table, Board::daily("2026-12-15")), (std::vector<std::string>{"ann", "cid"}));
    EXPECT_EQ(namesOn(*table, Board::daily("2026-12-16")), (std::vector<std::string>{"dan"}));
    EXPECT_EQ(table->total(Board::daily("2026-12-17")), 0);
    const std::int64_t dan = table->page(Board::daily("2026-12-16"), 0, 1).entries.at(0).id;
    // The same game has a place on each board: behind ann, bob and cid it is 4th in the world,
    // without bob it is 3rd among the verified, and alone on its day it is 1st. A board it is not
    // on gives no entry.
    EXPECT_EQ(table->entry(Board::world(), dan)->place, 4);
    EXPECT_EQ(table->entry(Board::verified(), dan)->place, 3);
    EXPECT_EQ(table->entry(Board::daily("2026-12-16"), dan)->place, 1);
    EXPECT_EQ(table->entry(Board::daily("2026-12-15"), dan), std::nullopt);
    EXPECT_EQ(table->entry(Board::daily("2026-12-15"), ann)->place, 1);
    expectLoadedAlike({Board::world(), Board::verified(), Board::daily("2026-12-15"), Board::daily("2026-12-16")});
}

TEST_F(TableTest, AHiddenGameLeavesEveryBoardAndComesBackToEach)
{
    const std::int64_t ann = enter(replayed(900, "ann", "2026-12-15"));
    enter(replayed(700, "cid", "2026-12-15"));
    const std::int64_t dan = enter(replayed(600, "dan", "2026-12-16"));

    // ann leaves a day that still has cid, while dan leaves his day empty, so both a shrinking and
    // an emptied board are covered.
    setHidden(ann, true);
    setHidden(dan, true);
    EXPECT_EQ(namesOn(*table, Board::verified()), (std::vector<std::string>{"cid"}));
    EXPECT_EQ(namesOn(*table, Board::daily("2026-12-15")), (std::vector<std::string>{"cid"}));
    EXPECT_EQ(table->total(Board::daily("2026-12-16")), 0);
    expectLoadedAlike({Board::world(), Board::verified(), Board::daily("2026-12-15"), Board::daily("2026-12-16")});

    // Restored in the opposite order to the hiding. ann must still return above cid, by score.
    setHidden(dan, false);
    setHidden(ann, false);
    EXPECT_EQ(namesOn(*table, Board::verified()), (std::vector<std::string>{"ann", "cid", "dan"}));
    EXPECT_EQ(table->entry(Board::daily("2026-12-15"), ann)->place, 1);
    EXPECT_EQ(namesOn(*table, Board::daily("2026-12-16")), (std::vector<std::string>{"dan"}));
}

// A code's entry marked by a replay moves onto the verified and its day's
// boards, keeping its world place among equal scores.
TEST_F(TableTest, AGameMarkedByItsReplayJoinsTheVerifiedAndItsDaysBoards)
{
    const std::int64_t bob = enter(code(800, "bob"));
    // The same score as bob but entered later, so she ranks below him.
    enter(code(800, "bea"));
    enter(replayed(700, "cid", "2026-12-15"));
    // The same name and score as the code's entry. Getting bob's id back shows that the old entry
    // was marked and no second one was added.
    EXPECT_EQ(enter(replayed(800, "bob", "2026-12-15")), bob);

    EXPECT_EQ(namesOn(*table, Board::world()), (std::vector<std::string>{"bob", "bea", "cid"}));
    EXPECT_EQ(namesOn(*table, Board::verified()), (std::vector<std::string>{"bob", "cid"}));
    EXPECT_EQ(namesOn(*table, Board::daily("2026-12-15")), (std::vector<std::string>{"bob", "cid"}));
    const auto marked = table->entry(bob);
    ASSERT_TRUE(marked);
    EXPECT_TRUE(marked->verified);
    EXPECT_EQ(marked->daily, "2026-12-15");
    EXPECT_EQ(marked->place, 1);
    expectLoadedAlike({Board::world(), Board::verified(), Board::daily("2026-12-15")});
}

} // namespace zarvok::site::test
