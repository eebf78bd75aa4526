/*
 * Makes codes for the tests, from record texts of the form score, name, rank, days. The broken
 * ones come in two kinds: a good code whose letters are damaged afterwards, and a well-scrambled
 * code whose record breaks a rule. The second kind passes the checks on letters and so reaches
 * those on the record.
 */
#include "Codes.h"

#include "rules/Random.h"
#include "scores/Scrambler.h"

#include <algorithm>

namespace zarvok::site::test {

// The seed fixes the scrambler's random draws, so a record and seed give the same code on each
// run. Another seed gives other letters for the same record.
std::string codeFor(std::string_view record, std::uint32_t seed)
{
    Random random(seed);
    return scramble(record, random);
}

std::vector<BadCode> badCodes()
{
    const std::string good = codeFor("5,Ann,wannabe,5");
    std::string foreignLetter = good;
    // Index 4 lies in the second group of three, which the reason counts from character 4. The
    // letters of a code run from A to P, so Q is the first one outside.
    foreignLetter[4] = 'Q';
    std::string lowerCase = good;
    std::transform(lowerCase.begin(), lowerCase.end(), lowerCase.begin(), [](char c) { return c + ('a' - 'A'); });
    // The middle of the group for 'A' (0x41), its high bits turned from 4
    // to 12: still a letter, but a letter never stands for a character of
    // 128 or above.
    std::string plainMarkedHigh = good;
    // Counting A as 0, the letter goes from E (4) to M (12). Index 7 is in the third group, hence
    // character 7 in the reason.
    plainMarkedHigh[7] = static_cast<char>(((plainMarkedHigh[7] - 'A') ^ 8) + 'A');

    // Several records sit one step past a limit: 2147483648, a name of 64 characters, 0 and 56
    // days. The literal with \x81 is split because the B after it would be read as part of the
    // escape.
    return {
        {"only whitespace", " \t\r\n", "empty"},
        {"length not a multiple of three", good.substr(0, good.size() - 1), "multiple of three"},
        {"a letter after P", foreignLetter, "no High Score Code has, in the three from character 4"},
        {"lower-case letters", lowerCase, "no High Score Code has, in the three from character 1"},
        {"a plain letter standing for a high character", plainMarkedHigh,
         "no High Score Code has, in the three from character 7"},
        {"fewer than three commas", codeFor("5,Ann,wannabe"), "does not decode to a high-score record"},
        {"negative score", codeFor("-5,Ann,wannabe,5"), "below 0"},
        {"score with a leading zero", codeFor("05,Ann,wannabe,5"), "written as the game writes it"},
        {"comma in the name", codeFor("5,A,nn,wannabe,5"), "written as the game writes it"},
        {"score above 32 bits", codeFor("2147483648,Ann,wannabe,5"), "above 2,147,483,647"},
        {"empty name", codeFor("5,,wannabe,5"), "name is empty"},
        {"64-character name", codeFor("5," + std::string(64, 'x') + ",wannabe,5"), "longer than 63"},
        {"control character in the name", codeFor("5,A\tB,wannabe,5"), "control character"},
        {"byte the code page leaves undefined", codeFor("5,A\x81" "B,wannabe,5"), "does not define"},
        {"unknown rank", codeFor("5,Ann,Wannabe,5"), "six rank titles"},
        {"no days", codeFor("5,Ann,wannabe,0"), "(1 to 55)"},
        {"more days than five bonuses give", codeFor("5,Ann,wannabe,56"), "(1 to 55)"},
        {"days with a leading zero", codeFor("5,Ann,wannabe,05"), "(1 to 55)"},
    };
}

} // namespace zarvok::site::test
