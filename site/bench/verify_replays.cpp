// site-replay-bench ROUNDS FILE...: plays each replay file again as the site
// does, ROUNDS times, and prints the CPU time of one verification: each
// file's commands and mean, then the mean and the slowest over all files.
#include "sim/ReplayCheck.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <variant>

namespace {

// Counts the calling thread's CPU time only, so waiting and other processes do not distort the
// figure. For example, 2 s and 500,000 ns give 2,000,500 us.
double threadCpuMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 0;
    const std::string_view roundsText = argc > 1 ? argv[1] : "";
    const auto [end, error] = std::from_chars(roundsText.data(), roundsText.data() + roundsText.size(), rounds);
    // A missing ROUNDS is empty text, which from_chars reports as an error. The test of `end`
    // refuses a number with a tail, such as "10x", and rounds must be at least 1 because it
    // divides the time below.
    if (argc < 3 || error != std::errc() || end != roundsText.data() + roundsText.size() || rounds < 1) {
        std::cerr << "usage: site-replay-bench ROUNDS FILE...\n";
        return 2;
    }
    double total = 0;
    double slowest = 0;
    for (int file = 2; file < argc; ++file) {
        std::ifstream in(argv[file], std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string replay = text.str();
        // One run before the clock starts: it yields the reason for a refusal and the command
        // count, and keeps first-run costs out of the timing.
        const auto first = zarvok::sim::verifyReplay(replay);
        if (const auto* reason = std::get_if<std::string>(&first)) {
            std::cerr << argv[file] << ": " << *reason << "\n";
            return 1;
        }
        const double start = threadCpuMicroseconds();
        for (int round = 0; round < rounds; ++round)
            if (!std::holds_alternative<zarvok::sim::VerifiedGame>(zarvok::sim::verifyReplay(replay)))
                return 1;
        // The file's mean: 3000 us over 10 rounds is 300.
        const double each = (threadCpuMicroseconds() - start) / rounds;
        total += each;
        slowest = std::max(slowest, each);
        std::cout << argv[file] << ": " << std::get<zarvok::sim::VerifiedGame>(first).replay.commands.size()
                  << " commands, " << each << " us\n";
    }
    // A mean of the files' means, so a short replay weighs as much as a long one. The slowest is
    // likewise the highest file mean, not the longest single run.
    std::cout << "mean " << total / (argc - 2) << " us, slowest " << slowest << " us of CPU a verification\n";
    return 0;
}
