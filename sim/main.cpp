#include "sim/Help.h"
#include "sim/Runner.h"
#include "sim/ScoresFile.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <unistd.h>

namespace {

int fail(const std::string& message)
{
    std::fprintf(stderr, "zarvok-sim: %s\n", message.c_str());
    return 2;
}

int usageError()
{
    zarvok::sim::printUsage(stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace zarvok::sim;
    std::uint32_t seed = static_cast<std::uint32_t>(std::time(nullptr));
    std::optional<std::string> scoresPath;
    std::optional<std::string> scriptPath;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            printUsage(stdout);
            return 0;
        }
        if (arg == "--seed" && i + 1 < argc) {
            const std::string_view text = argv[++i];
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (error != std::errc{} || end != text.data() + text.size())
                return fail("--seed takes a number from 0 to 4294967295");
        } else if (arg == "--scores" && i + 1 < argc) {
            scoresPath = argv[++i];
        } else if (!arg.starts_with("--") && !scriptPath) {
            scriptPath = std::string(arg);
        } else {
            return usageError();
        }
    }

    std::optional<ScoresFile> scores = scoresPath ? ScoresFile::load(*scoresPath) : ScoresFile{};
    if (!scores)
        return fail("cannot read the scores file " + *scoresPath);

    std::FILE* input = stdin;
    if (scriptPath) {
        input = std::fopen(scriptPath->c_str(), "rb");
        if (!input)
            return fail("cannot read the script " + *scriptPath);
    }

    Transcript out(stdout);
    LineSource lines(input, !scriptPath && isatty(fileno(stdin)), out);
    Runner runner(lines, out, *scores, seed);
    runner.run();
    out.flush();
    if (input != stdin)
        std::fclose(input);
    return 0;
}
