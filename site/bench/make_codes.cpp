// site-bench-codes COUNT [SCRAMBLE_SEED]: prints COUNT different valid High
// Score Codes, one a line, for loading the site in benchmarks and tests.
// The games are the same for every SCRAMBLE_SEED; only their scrambling
// differs, so another seed gives other codes for the same games.
#include "rules/Random.h"
#include "scores/HighScores.h"
#include "scores/Scrambler.h"

#include <charconv>
#include <iostream>
#include <string>

namespace {

template <class Number>
bool readNumber(std::string_view text, Number& number)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

int main(int argc, char** argv)
{
    int count = 0;
    std::uint32_t scrambleSeed = 1;
    if (argc < 2 || argc > 3 || !readNumber(std::string_view(argv[1]), count) || count < 1 ||
        (argc == 3 && !readNumber(std::string_view(argv[2]), scrambleSeed))) {
        std::cerr << "usage: site-bench-codes COUNT [SCRAMBLE_SEED]\n";
        return 2;
    }
    zarvok::Random games(1);
    zarvok::Random scrambling(scrambleSeed);
    std::string lines;
    for (int i = 0; i < count; ++i) {
        const std::int32_t score = games() * 1000 + games();
        lines += zarvok::scramble(zarvok::recordText(score, "Bench " + std::to_string(i), "dealer", 30), scrambling);
        lines += '\n';
        if (lines.size() > 1 << 16) {
            std::cout << lines;
            lines.clear();
        }
    }
    std::cout << lines;
    return 0;
}
