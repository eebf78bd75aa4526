/*
 * Runs command scripts through the runner and reads the transcript that comes back. One part
 * brings the program to a window by script, asks for help there and compares the answer with that
 * window's command words. Another replays the golden scripts with help put before their lines and
 * after the last, takes the help out again and expects the stored transcript. lastHelp does the
 * cutting for the first kind, readFile the loading for the second.
 */
#include "support/RunScript.h"

#include "sim/CommandLine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace zarvok::test {
namespace {

using sim::Window;

// The lines that answer the last `help` of `transcript`.
std::vector<std::string> lastHelp(const std::string& transcript)
{
    const std::vector<std::string> lines = linesOf(transcript);
    // Searching backwards finds the last echo, and base() turns the hit into a forward iterator to
    // the line just after it. With no echo it gives the first line, so the loop then ends at once
    // unless the transcript starts with help lines.
    auto line = std::find(lines.rbegin(), lines.rend(), "> help").base();
    std::vector<std::string> help;
    for (; line != lines.end() && line->starts_with("help: "); ++line)
        help.push_back(*line);
    return help;
}

struct HelpCase {
    const char* state;
    const char* script; // then `help`
    Window window;
    const char* heading;
};

const HelpCase helpCases[] = {
    {"main window between games", "", Window::Main, "help: main window (no dialog open):"},
    {"main window in a game", "seed 12\nnew", Window::Main, "help: main window (no dialog open):"},
    {"yes/no box", "seed 12\nnew\nnew", Window::YesNoBox, "help: message box with Yes and No:"},
    {"ok box", "seed 12\nnew\nset cash 5\nfinances\nselect 4\nrepay", Window::OkBox, "help: message box with OK:"},
    {"quantity prompt", "seed 12\nnew\nset cash 50000\nbuy 0", Window::Prompt, "help: quantity prompt (dialog 102):"},
    {"finances", "seed 12\nnew\nfinances", Window::Finances, "help: finances (dialog 104):"},
    {"loan-shark visit", "seed 2\nnew\nset shark 4 elapsed=20\ntomorrow", Window::Visit,
     "help: loan-shark visit (dialog 105):"},
    {"fight", "seed 1\nnew\nset shark 4 elapsed=30\ntomorrow", Window::Fight, "help: fight (dialog 108):"},
    {"shop", "seed 12\nnew\nshop", Window::Shop, "help: shop (dialog 107):"},
    {"hospital", "seed 12\nnew\nset health 50\nhospital", Window::Hospital, "help: hospital (dialog 109):"},
    {"name", "seed 12\nnew\nset day 30\ntomorrow", Window::Name, "help: high-score name (dialog 114):"},
    {"high scores", "scores", Window::Scores, "help: high scores (dialog 113):"},
};

TEST(RunnerHelp, ListsEachCommandOfTheWindowOpenOneALine)
{
    for (const HelpCase& test : helpCases) {
        SCOPED_TRACE(test.state);
        // For an empty script this leaves a blank line in front of help.
        const std::vector<std::string> help = lastHelp(runScript(std::string(test.script) + "\nhelp"));
        // front() below needs at least one line.
        ASSERT_FALSE(help.empty());
        EXPECT_EQ(help.front(), test.heading);
        for (std::string_view word : sim::commandWords(test.window)) {
            // The closing space stops a longer command that merely begins with the word from
            // passing for it.
            const std::string entry = "help:   " + std::string(word) + " ";
            EXPECT_TRUE(std::any_of(help.begin(), help.end(), [&](const std::string& line) {
                return line.starts_with(entry);
            })) << word;
        }
        // The main window's commands belong to it alone.
        const bool listsNew = std::any_of(help.begin(), help.end(),
                                          [](const std::string& line) { return line.starts_with("help:   new "); });
        EXPECT_EQ(listsNew, test.window == Window::Main);
    }
}

TEST(RunnerHelp, MainWindowTellsOfTheCodeLineAndTheScoresFile)
{
    std::string help;
    for (const std::string& line : lastHelp(runScript("help")))
        help += line + "\n";
    EXPECT_NE(help.find("'code TEXT'"), std::string::npos) << help;
    EXPECT_NE(help.find("--scores FILE"), std::string::npos) << help;
}

TEST(RunnerHelp, TakesNoArgument)
{
    // The echo is "> help me", not "> help", so lastHelp finds no match and collects nothing.
    EXPECT_EQ(lastHelp(runScript("help me")).size(), 0u);
    EXPECT_NE(runScript("help me").find("> help me\nerror: "), std::string::npos);
}

// Gives an empty string when the file can't be opened, which the caller has to check for.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Help before every line, in whatever window is open then, leaves every
// golden transcript as it was but for the help itself.
TEST(RunnerHelp, LeavesTheGameAsItWas)
{
    for (const char* name : {"first-days", "odd-lenny", "fight-to-bodies", "death-high-score", "trading-day",
                             "finances", "shop", "hospital"}) {
        SCOPED_TRACE(name);
        // Relative, so the tests must run from the directory that holds tests.
        const std::string base = std::string("tests/transcripts/") + name;
        const std::string expected = readFile(base + ".expected");
        ASSERT_FALSE(expected.empty());
        std::string script;
        for (const std::string& line : linesOf(readFile(base + ".script")))
            script += "help\n" + line + "\n";
        script += "help\n";
        std::string withoutHelp;
        // Dropping the echoes and the answers must leave the golden text exactly, with a line end
        // after each line.
        for (const std::string& line : linesOf(runScript(script)))
            if (line != "> help" && !line.starts_with("help: "))
                withoutHelp += line + "\n";
        EXPECT_EQ(withoutHelp, expected);
    }
}

} // namespace
} // namespace zarvok::test
