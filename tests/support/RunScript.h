#pragma once

#include "sim/Runner.h"
#include "sim/ScoresFile.h"
#include "support/Transcripts.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace zarvok::test {

// The transcript of `script` played by the runner from `seed`, with an empty
// high-score table in memory.
inline std::string runScript(std::string_view script, std::uint32_t seed = 0)
{
    std::string input = std::string(script) + "\n"; // fmemopen takes no empty buffer
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> in(fmemopen(input.data(), input.size(), "rb"),
                                                                &std::fclose);
    return transcriptOf([&](sim::Transcript& transcript) {
        sim::FileLines lines(in.get(), false, transcript);
        sim::ScoresFile scores;
        sim::Runner runner(lines, transcript, scores, seed);
        runner.run();
    });
}

} // namespace zarvok::test
