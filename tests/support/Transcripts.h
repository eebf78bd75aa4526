#pragma once

#include "sim/Runner.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace zarvok::test {

// What `play` prints to a transcript kept in memory.
inline std::string transcriptOf(const std::function<void(sim::Transcript&)>& play)
{
    char* output = nullptr;
    std::size_t size = 0;
    {
        std::unique_ptr<std::FILE, decltype(&std::fclose)> out(open_memstream(&output, &size), &std::fclose);
        sim::Transcript transcript(out.get());
        play(transcript);
        transcript.flush();
    }
    std::string text(output, size);
    std::free(output);
    return text;
}

// The text's lines, without their line feeds.
inline std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace zarvok::test
