#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace zarvok::site {

// The days a game can last: it opens with 30 and each of the five first
// promotions adds 5. A game ends at the earliest on its second day.
inline constexpr std::int32_t fewestDays = 1;
inline constexpr std::int32_t mostDays = 30 + 5 * 5;

// What a High Score Code says, its name in UTF-8.
struct Submission {
    std::int32_t score = 0;
    std::string name;
    std::string rank;
    std::int32_t days = 0;
    friend bool operator==(const Submission&, const Submission&) = default;
};

struct ValidCode {
    std::string code; // without the surrounding whitespace
    Submission submission;
};

struct Refusal {
    std::string reason;
};

// Decodes a pasted code with the game's scrambler and key, and checks it
// against everything the game can write; the first rule broken is the reason.
std::variant<ValidCode, Refusal> checkCode(std::string_view pasted);

// The same checks of a record text, "score,name,rank,days" with the name in
// Windows-1252, as a code decodes to or a replayed game's table holds.
std::variant<Submission, Refusal> checkRecord(std::string_view text);

} // namespace zarvok::site
