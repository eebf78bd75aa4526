// site-bench-codes COUNT: prints COUNT different valid High Score Codes, one a
// line, for loading the site in benchmarks.
#include "rules/Random.h"
#include "scores/HighScores.h"
#include "scores/Scrambler.h"

#include <charconv>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    int count = 0;
    const std::string_view text = argc == 2 ? argv[1] : "";
    if (std::from_chars(text.data(), text.data() + text.size(), count).ec != std::errc() || count < 1) {
        std::cerr << "usage: site-bench-codes COUNT\n";
        return 2;
    }
    zarvok::Random random(1);
    for (int i = 0; i < count; ++i) {
        const std::int32_t score = random() * 1000 + random();
        std::cout << zarvok::scramble(zarvok::recordText(score, "Bench " + std::to_string(i), "dealer", 30), random)
                  << '\n';
    }
    return 0;
}
