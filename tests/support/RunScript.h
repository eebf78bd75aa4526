#pragma once

#include "sim/Runner.h"
#include "sim/ScoresFile.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace zarvok::test {

// The transcript of `script` played by the runner from `seed`, with an empty
// high-score table in memory.
inline std::string runScript(std::string_view script, std::uint32_t seed = 0)
{
    using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;
    std::string input = std::string(script) + "\n"; // fmemopen takes no empty buffer
    char* output = nullptr;
    std::size_t size = 0;
    {
        File in(fmemopen(input.data(), input.size(), "rb"), &std::fclose);
        File out(open_memstream(&output, &size), &std::fclose);
        sim::Transcript transcript(out.get());
        sim::FileLines lines(in.get(), false, transcript);
        sim::ScoresFile scores;
        sim::Runner runner(lines, transcript, scores, seed);
        runner.run();
        transcript.flush();
    }
    std::string text(output, size);
    std::free(output);
    return text;
}

} // namespace zarvok::test
