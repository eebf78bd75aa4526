#pragma once

#include "site/Entry.h"
#include "site/SubmitBudget.h"
#include "site/Table.h"
#include "site/store/Store.h"

#include <string>
#include <string_view>
#include <variant>

namespace zarvok::site {

// What became of a pasted code or replay.
struct Placed {
    Entry entry;
    bool added = false; // false: the same game was on the table already
};
struct NotTaken {
    std::string reason;
};
struct TakenOff {}; // the game's entry was hidden by the operator
struct TooMany {};  // the client's budget is spent

using SubmissionAnswer = std::variant<Placed, NotTaken, TakenOff, TooMany>;

// The one path of a High Score Code or a replay from a client to the table,
// which the JSON and the form handlers only render. Codes and replays spend
// one budget. A store that cannot take it throws StoreUnavailable.
class Submissions {
public:
    Submissions(Store& store, Table& table, SubmitBudget& budget) : store_(store), table_(table), budget_(budget) {}

    SubmissionAnswer submit(std::string_view pasted, std::string_view client);
    // Plays the replay (text form in UTF-8, or compact form) again; a game it proves enters verified, a daily
    // one also its day's table. A replay of a day still to come (UTC) is refused.
    SubmissionAnswer submitReplay(std::string_view pasted, std::string_view client);

private:
    SubmissionAnswer enter(const NewEntry& entry);

    Store& store_;
    Table& table_;
    SubmitBudget& budget_;
};

} // namespace zarvok::site
