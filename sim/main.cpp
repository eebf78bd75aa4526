/*
 * Plays one game from a script, a replay or standard input, writes its transcript to standard
 * output and can record it as a new replay. The options are read and checked first, then the seed
 * and the source of lines are settled, and only then is the runner built and run. The exit status
 * is 0 for success, 2 for bad arguments or a file that cannot be read or written, and 1 when the
 * recorder gives a reason instead of a replay.
 */
#include "replay/Replay.h"
#include "scores/HighScores.h"
#include "sim/Help.h"
#include "sim/Recorder.h"
#include "sim/Runner.h"
#include "sim/ScoresFile.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>
#include <unistd.h>

namespace {

using namespace zarvok;
using namespace zarvok::sim;

int fail(const std::string& message)
{
    std::fprintf(stderr, "zarvok-sim: %s\n", message.c_str());
    return 2;
}

int usageError()
{
    printUsage(stderr);
    return 2;
}

// The system clock counts in UTC, so the day changes at midnight UTC and not at local midnight.
std::string today()
{
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    return replay::dateText(static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                            static_cast<unsigned>(day.day()));
}

// Shaped like YYYY-MM-DD, so meant as the day and not as a script.
bool looksLikeDate(std::string_view arg)
{
    // The length is tested first, which keeps both indexes in range. Only the shape counts:
    // abcd-ef-gh passes too and is left to replay::isDate.
    return arg.size() == 10 && arg[4] == '-' && arg[7] == '-';
}

// Gives nothing only when the file cannot be opened; an empty file gives an empty string.
std::optional<std::string> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Options {
    std::uint32_t seed = static_cast<std::uint32_t>(std::time(nullptr));
    // Needed because `seed` already holds the clock's time, so its value cannot tell whether one
    // was given.
    bool seedGiven = false;
    std::optional<std::string> daily;
    std::optional<std::string> replayPath;
    std::optional<std::string> recordPath;
    std::optional<std::string> scoresPath;
    std::optional<std::string> scriptPath;
    std::string name{defaultPlayerName};
};

} // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option whose value is missing fails this test, matches no branch below and ends in
        // the usage error.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help") {
            printUsage(stdout);
            return 0;
        }
        if (arg == "--seed" && hasValue) {
            const std::string_view text = argv[++i];
            // The target is an unsigned 32-bit number, so 4294967296 and -1 give an error. 12x
            // stops at the x, which the test of `end` catches.
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), options.seed);
            if (error != std::errc{} || end != text.data() + text.size())
                return fail("--seed takes a number from 0 to 4294967295");
            options.seedGiven = true;
        } else if (arg == "--daily") {
            // The next argument is taken only if it is shaped like a date. Otherwise today is
            // used, and the argument is read in the next round, perhaps as the script.
            options.daily = hasValue && looksLikeDate(argv[i + 1]) ? std::string(argv[++i]) : today();
            if (!replay::isDate(*options.daily))
                return fail("--daily takes a date YYYY-MM-DD");
        } else if (arg == "--replay" && hasValue) {
            options.replayPath = argv[++i];
        } else if (arg == "--record" && hasValue) {
            options.recordPath = argv[++i];
        } else if (arg == "--scores" && hasValue) {
            options.scoresPath = argv[++i];
        } else if (arg == "--name" && hasValue) {
            options.name = argv[++i];
            // The name ends a replay's line, whose rules it keeps too.
            if (!isAcceptableName(options.name) || replay::commandFault("ok " + options.name))
                return fail("--name takes 1 to 63 characters, no comma, no control character and no blank at its end");
        } else if (!arg.starts_with("--") && !options.scriptPath) {
            options.scriptPath = std::string(arg);
        } else {
            return usageError();
        }
    }
    // The bools add up as 0 or 1, so two ways of setting the seed are refused. A replay brings its
    // own commands and leaves no place for a script.
    if (options.seedGiven + options.daily.has_value() + options.replayPath.has_value() > 1 ||
        (options.replayPath && options.scriptPath))
        return usageError();

    std::optional<replay::Replay> played;
    if (options.replayPath) {
        const auto text = readFile(*options.replayPath);
        if (!text)
            return fail("cannot read the replay " + *options.replayPath);
        auto parsed = replay::parse(*text);
        if (const auto* refusal = std::get_if<std::string>(&parsed))
            return fail(*options.replayPath + ": " + *refusal);
        played = std::move(std::get<replay::Replay>(parsed));
        // The replay's seed and day replace the options, so the runner and the recorder below both
        // work from them.
        options.seed = played->seed;
        options.daily = played->daily;
    } else if (options.daily) {
        options.seed = replay::dailySeed(*options.daily);
    }

    // Without a path this always holds a value, so the message below can rely on there being one.
    std::optional<ScoresFile> scores = options.scoresPath ? ScoresFile::load(*options.scoresPath) : ScoresFile{};
    if (!scores)
        return fail("cannot read the scores file " + *options.scoresPath);

    // A unique_ptr does not call its deleter on null, so nothing is closed when the lines come
    // from standard input.
    std::unique_ptr<std::FILE, decltype(&std::fclose)> script(nullptr, &std::fclose);
    if (options.scriptPath) {
        script.reset(std::fopen(options.scriptPath->c_str(), "rb"));
        if (!script)
            return fail("cannot read the script " + *options.scriptPath);
    }

    Transcript out(stdout);
    FileLines fileLines(script ? script.get() : stdin, !script && isatty(fileno(stdin)), out);
    std::optional<ListLines> replayLines;
    if (played)
        replayLines.emplace(played->commands);
    // The cast gives both arms the type LineSource; a replay's commands come before any file. The
    // runner is declared after the lines, transcript and scores it is given, and so is destroyed
    // before them.
    Runner runner(replayLines ? static_cast<LineSource&>(*replayLines) : fileLines, out, *scores, options.seed);
    Recorder recorder(options.daily, options.name);
    if (options.recordPath)
        runner.watch(recorder);
    runner.run();
    // Brings the transcript out before any message about the recording.
    out.flush();

    if (!options.recordPath)
        return 0;
    const auto recorded = recorder.replay(runner.game());
    if (const auto* reason = std::get_if<std::string>(&recorded)) {
        std::fprintf(stderr, "zarvok-sim: no replay written: %s\n", reason->c_str());
        return 1;
    }
    // Opened only once there is a replay to write, since opening empties a file already there.
    std::ofstream file(*options.recordPath, std::ios::binary | std::ios::trunc);
    file << replay::toText(std::get<replay::Replay>(recorded));
    // Pushes the text out now, so that a failed open or a full disk is noticed here; the
    // destructor would report neither.
    if (!file.flush())
        return fail("cannot write the replay " + *options.recordPath);
    return 0;
}
