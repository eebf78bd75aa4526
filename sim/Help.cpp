/*
 * Prints two separate texts: the command list of one window, and the usage of the program itself.
 * The list comes from tables of headings and command rows, filtered by window and written to the
 * transcript in table order, followed by closing notes that depend on the window. The usage is one
 * fixed text written straight to a file. Nothing ties these tables to the parser's grammar, so a
 * command added or changed there must be entered here as well.
 */
#include "sim/Help.h"

#include <array>
#include <string_view>

namespace zarvok::sim {

namespace {

// One way of typing a command, not one command: the prompt's "ok" and "ok TEXT" have a row each,
// though the parser knows them as a single word.
struct HelpLine {
    Window window;
    // Printed as it stands; its length decides how much padding follows.
    std::string_view usage;
    // Printed without wrapping, so even the long list of bank actions comes out as a single line.
    std::string_view meaning;
};

// Kept apart from the command rows so that a title is printed once, however many rows its window
// has.
struct Heading {
    Window window;
    std::string_view text;
};

// Each window has one entry. A window without one would still list its commands, but with no title
// above them.
constexpr std::array headings{
    Heading{Window::Main, "main window (no dialog open):"},
    Heading{Window::YesNoBox, "message box with Yes and No:"},
    Heading{Window::OkBox, "message box with OK:"},
    Heading{Window::Prompt, "quantity prompt (dialog 102):"},
    Heading{Window::Finances, "finances (dialog 104):"},
    Heading{Window::Visit, "loan-shark visit (dialog 105):"},
    Heading{Window::Fight, "fight (dialog 108):"},
    Heading{Window::Shop, "shop (dialog 107):"},
    Heading{Window::Hospital, "hospital (dialog 109):"},
    Heading{Window::Name, "high-score name (dialog 114):"},
    Heading{Window::Scores, "high scores (dialog 113):"},
};

// Rows are picked by window and printed in this order, so moving a row within its window changes
// the output. The ranges, such as goods 0-16, sharks 0-4, arms rows 0-10 and places 1-50, are
// plain text: they do not follow the rule constants that the parser checks against, and must be
// edited by hand when those change.
constexpr std::array lines{
    HelpLine{Window::Main, "new", "start a game; while one runs, quit it (a yes/no box asks first)"},
    HelpLine{Window::Main, "tomorrow", "go on to the next day; after the last day the game ends"},
    HelpLine{Window::Main, "buy G", "buy good G (0-16) from today's market; a quantity prompt asks how many"},
    HelpLine{Window::Main, "sell G", "sell good G from your holdings; a quantity prompt asks how many"},
    HelpLine{Window::Main, "dump G", "throw away good G from your holdings; a quantity prompt asks how many"},
    HelpLine{Window::Main, "finances", "open Finances: the bank and the loan sharks"},
    HelpLine{Window::Main, "shop", "open the arms shop"},
    HelpLine{Window::Main, "hospital", "open the hospital"},
    HelpLine{Window::Main, "scores", "show the high-score table"},
    HelpLine{Window::Main, "sound on|off", "tick or clear the Sound box; while ticked, sounds print as 'sound N'"},
    HelpLine{Window::Main, "state", "print the state block"},
    HelpLine{Window::Main, "seed N", "set the generator's state to N (0-4294967295)"},
    HelpLine{Window::Main, "set cash N", "scenario setup: overwrite cash; also bank, health, day, lastday, rank"},
    HelpLine{Window::Main, "set good G ...", "overwrite good G's held=N paid=N price=N supply=N (any of them)"},
    HelpLine{Window::Main, "set shark S ...", "overwrite shark S's debt=N penalty=N elapsed=N (any of them)"},
    HelpLine{Window::Main, "set arms R ...", "overwrite arms row R's owned=N ammo=N (any of them)"},
    HelpLine{Window::YesNoBox, "yes", "answer Yes"},
    HelpLine{Window::YesNoBox, "no", "answer No"},
    HelpLine{Window::OkBox, "ok", "close the box"},
    HelpLine{Window::Prompt, "ok", "accept the number in the box"},
    HelpLine{Window::Prompt, "ok TEXT", "type TEXT into the box, then accept it"},
    HelpLine{Window::Prompt, "cancel", "close the prompt; nothing happens"},
    HelpLine{Window::Finances, "choose ID",
             "pick a bank action: 101 deposit some, 102 deposit all, 103 deposit all but, 104 withdraw all, "
             "105 withdraw some, 106 withdraw all but"},
    HelpLine{Window::Finances, "amount TEXT", "type TEXT into the Amount box"},
    HelpLine{Window::Finances, "doit", "press Do it!: carry out the bank action"},
    HelpLine{Window::Finances, "select S", "select loan shark S (0-4) in the list"},
    HelpLine{Window::Finances, "borrow", "borrow from the selected shark; a quantity prompt asks how much"},
    HelpLine{Window::Finances, "repay", "repay the selected shark's loan"},
    HelpLine{Window::Finances, "done", "close Finances"},
    HelpLine{Window::Visit, "repay", "repay the shark now"},
    HelpLine{Window::Visit, "dontpay", "refuse to pay"},
    HelpLine{Window::Visit, "close", "close the visit"},
    HelpLine{Window::Fight, "surrender", "shout that you surrender; they may not accept it"},
    HelpLine{Window::Fight, "run", "try to run away"},
    HelpLine{Window::Fight, "bribe", "offer them money; a quantity prompt asks how much"},
    HelpLine{Window::Fight, "select R", "select the weapon of arms row R (0-10) in the list"},
    HelpLine{Window::Fight, "fight", "attack with the selected weapon"},
    HelpLine{Window::Fight, "close", "leave the fight once it is over"},
    HelpLine{Window::Shop, "select store K", "select the shop's entry K (a row, or row + 65536 for its ammunition)"},
    HelpLine{Window::Shop, "select mine K", "select entry K of Your Inventory"},
    HelpLine{Window::Shop, "buy", "buy the selected shop entry"},
    HelpLine{Window::Shop, "sell", "sell the selected inventory entry"},
    HelpLine{Window::Shop, "done", "close the shop"},
    HelpLine{Window::Hospital, "slide N", "move the slider to N (0-100): the health wanted"},
    HelpLine{Window::Hospital, "ok", "pay for the care and leave"},
    HelpLine{Window::Hospital, "cancel", "leave without care"},
    HelpLine{Window::Name, "ok", "enter the score under the name in the box"},
    HelpLine{Window::Name, "ok TEXT", "enter the score under the name TEXT (no comma, 1-63 characters)"},
    HelpLine{Window::Scores, "select P", "select the row at place P (1-50); its code prints as 'code TEXT'"},
    HelpLine{Window::Scores, "copy", "copy the code to the clipboard (prints nothing)"},
    HelpLine{Window::Scores, "close", "close the table"},
};

// What the main window's help adds about the table.
constexpr std::array mainNotes{
    std::string_view{"A game whose score enters the high-score table asks for a name (dialog 114), then opens"},
    std::string_view{"High Scores (113), which prints the entry's High Score Code as a 'code TEXT' line."},
    std::string_view{"--scores FILE keeps that table (places hs0-hs49 and the last name given, hsname) in FILE"},
    std::string_view{"between runs; without it the table lives in memory and starts empty."},
};

// The column where meanings start, counted from the start of the usage. The longest usage in the
// table, "set shark S ...", has 15 characters, so at present all meanings line up.
constexpr std::size_t usageWidth = 18;

} // namespace

// Writes the title, the window's commands, the help command itself and then the notes. Each line
// gets the "help: " prefix, and commands are indented two more blanks than titles and notes.
void printHelp(Transcript& out, Window window)
{
    for (const Heading& heading : headings)
        if (heading.window == window)
            out.line("help: ", heading.text);
    for (const HelpLine& line : lines) {
        if (line.window != window)
            continue;
        std::string text(line.usage);
        // Pads to the column but leaves at least two blanks: "buy G" grows from 5 to 18
        // characters, and a usage of 17 would grow to 19. Resizing to the fixed width alone would
        // cut off a usage longer than 18.
        text.resize(std::max(text.size() + 2, usageWidth), ' ');
        out.line("help:   ", text + std::string(line.meaning));
    }
    // Common to all windows, so it is written here and not repeated in the table. Its blanks are
    // counted by hand to reach the same column, and must change along with usageWidth.
    out.line("help:   help              this list");
    // The notes on the score table appear only for the main window; a dialog gets the reminder
    // that main-window commands have to wait.
    if (window == Window::Main)
        for (std::string_view note : mainNotes)
            out.line("help: ", note);
    else
        out.line("help: Main-window commands are refused until the dialog closes.");
}

// The adjacent literals join into one string, and fputs writes it unchanged, so a percent sign
// would need no doubling. The caller picks the stream. These lines carry no "help: " prefix,
// because they do not go through the transcript. Option names and defaults are plain text, to be
// kept in step with the code that reads the options.
void printUsage(std::FILE* file)
{
    std::fputs("usage: zarvok-sim [--seed N | --daily [DATE] | --replay FILE] [--scores FILE] [--record FILE]\n"
               "                  [--name NAME] [SCRIPT]\n"
               "\n"
               "Plays the game's commands from SCRIPT (or standard input) against the engine and prints\n"
               "a transcript, one event a line.\n"
               "\n"
               "  --seed N        set the generator's state to N (0-4294967295); default: the clock\n"
               "  --daily [DATE]  play the market of the UTC day DATE (YYYY-MM-DD; default: today)\n"
               "  --replay FILE   play the replay in FILE (text or compact form) instead of SCRIPT\n"
               "  --scores FILE   keep the high-score table in FILE between runs; default: in memory, empty\n"
               "  --record FILE   write the replay of the game played to FILE (the last game that ended)\n"
               "  --name NAME     the name the replay gives a game the table did not ask one for\n"
               "                  (default: no name)\n"
               "  --help          print this and exit\n"
               "\n"
               "The commands: type 'help' inside the runner; it lists the commands of the window open.\n"
               "The replay format: sim/REPLAY.md.\n",
               file);
}

} // namespace zarvok::sim
