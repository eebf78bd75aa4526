#pragma once

#include "site/Table.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarvok::site {

inline constexpr std::int64_t rowsPerPage = 50;

// The page of the table that holds a place (1-based), 1 for none.
std::int64_t pageOfPlace(std::int64_t place);

// How many pages a table of `total` entries fills: 1 when it is empty.
std::int64_t pageCount(std::int64_t total);

// The address of a board's page `number`: "/?page=N", "/?verified=1&page=N", "/daily/DATE?page=N".
std::string boardPath(const Board& board, std::int64_t number);

// A board's page `number` (1-based, at most pageCount); the world's with the
// forms for a new code and a replay, the others with the replay's. Every
// page links the boards, today's (UTC) market among them, and the browser
// edition (/play, and /play?daily for today's market).
std::string tablePage(const Board& board, const TablePage& page, std::int64_t number);

// A page number past the end of a board, with a link to the last of `pages`.
std::string pastEndPage(const Board& board, std::int64_t pages);

// Where an entry stands: its world place among the places around it, its own
// row highlighted, and for a verified entry its places among the verified
// games and in its day's market, its replay to download and to watch in the browser edition.
struct EntryPlaces {
    Entry entry;
    TablePage around;
    std::optional<std::int64_t> verifiedPlace;
    std::optional<std::int64_t> dailyPlace;
};
std::string entryPage(const EntryPlaces& places);

// A code that was not taken, the reason, and the form again with the code.
std::string refusedPage(std::string_view reason, std::string_view code);

// A replay that was not taken, the reason, and the form again with the replay.
std::string replayRefusedPage(std::string_view reason, std::string_view replay);

// The page about the opening tune that the game's About box links to: the tune to hear, with its credits.
std::string musicPage(std::string_view tunePath);

// A short page with a heading and one paragraph.
std::string messagePage(std::string_view heading, std::string_view message);

} // namespace zarvok::site
