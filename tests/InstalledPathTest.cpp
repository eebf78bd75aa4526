/*
 * Checks how the program decides between installing, playing and removing itself.
 * uninstallProgramPath takes the program's path out of an uninstall command, isInstalled compares
 * such a path with the running program's own, and chooseStartMode combines that answer with the
 * command line. The registry and the program path come from a FakeSetup, so each case states its
 * whole environment.
 */
#include "setup/InstalledPath.h"
#include "setup/StartMode.h"
#include "support/FakeSetup.h"

#include <gtest/gtest.h>

namespace zarvok {

// A pair of quotes around the path is dropped and a trailing " remove" is cut off; a command
// without the argument is the path itself. A lone quote and an empty command come back unchanged.
TEST(InstalledPath, TheUninstallCommandNamesTheProgram)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"("C:\Program Files\Zarvok\zarvok.exe" remove)", R"(C:\Program Files\Zarvok\zarvok.exe)"},
        {R"(C:\Games\zarvok.exe remove)", R"(C:\Games\zarvok.exe)"},
        {R"(C:\zarvok.exe)", R"(C:\zarvok.exe)"},
        {R"("C:\zarvok.exe")", R"(C:\zarvok.exe)"},
        // Quotes that do not pair are part of the text.
        {R"("C:\zarvok.exe remove)", R"("C:\zarvok.exe)"},
        {R"(C:\zarvok.exe" remove)", R"(C:\zarvok.exe")"},
        {R"(")", R"(")"},
        {"", ""},
    };
    for (const auto& [command, path] : cases)
        EXPECT_EQ(uninstallProgramPath(command), path) << command;
}

TEST(InstalledPath, PathsAndTheRemoveArgumentIgnoreCase)
{
    EXPECT_TRUE(isSamePath(R"(C:\Games\ZARVOK.exe)", R"(c:\games\zarvok.EXE)"));
    // The whole path has to match, so a longer name with the same beginning is another program.
    EXPECT_FALSE(isSamePath(R"(C:\Games\zarvok.exe)", R"(C:\Games\zarvok.exe2)"));
    EXPECT_TRUE(isRemoveRequest("REMOVE"));
    EXPECT_TRUE(isRemoveRequest("remove"));
    EXPECT_FALSE(isRemoveRequest("remove now"));
    EXPECT_FALSE(isRemoveRequest(""));
}

// A copy that is not installed offers to install even when asked to remove. In the installed copy
// only the exact argument, in any case, uninstalls; anything else starts the game.
TEST(StartMode, OnlyTheInstalledCopyPlaysOrRemovesItself)
{
    EXPECT_EQ(chooseStartMode(false, ""), StartMode::Install);
    EXPECT_EQ(chooseStartMode(false, "remove"), StartMode::Install);
    EXPECT_EQ(chooseStartMode(true, ""), StartMode::Play);
    EXPECT_EQ(chooseStartMode(true, "REMOVE"), StartMode::Uninstall);
    EXPECT_EQ(chooseStartMode(true, "remove please"), StartMode::Play);
}

TEST(StartMode, TheInstalledCopyIsTheOneAnUninstallEntryNames)
{
    const std::string entry = R"(Software\Microsoft\Windows\CurrentVersion\Uninstall\Zarvok)";
    const std::string own = R"(C:\Program Files\Zarvok\zarvok.exe)";
    struct Case {
        Hive hive;
        std::string command;
        bool installed;
    };
    // Either hive may hold the entry. The unquoted form must work although this path contains a
    // space, so the path cannot simply end at the first one.
    const Case cases[] = {
        {Hive::LocalMachine, "\"" + own + "\" remove", true},
        {Hive::LocalMachine, own + " remove", true},
        {Hive::LocalMachine, R"("c:\program files\zarvok\ZARVOK.EXE" remove)", true},
        {Hive::CurrentUser, "\"" + own + "\" remove", true},
        {Hive::LocalMachine, R"("C:\Games\Zarvok\zarvok.exe" remove)", false},
        // A hand-edited entry whose opening quote has no closing one.
        {Hive::LocalMachine, "\"" + own + " remove", false},
        {Hive::LocalMachine, own + "\" remove", false},
        // Longer than any path can be, though its program part matches.
        {Hive::LocalMachine, "\"" + own + "\" " + std::string(240, 'r'), false},
    };
    for (const Case& c : cases) {
        test::FakeSetup setup;
        setup.program = own;
        setup.keys[{c.hive, entry}]["UninstallString"] = c.command;
        EXPECT_EQ(isInstalled(setup), c.installed) << c.command;
    }
    test::FakeSetup nothing;
    EXPECT_FALSE(isInstalled(nothing));
}

TEST(StartMode, AnUninstallCommandIsReadBackOnlyBelow260Bytes)
{
    // "C:\" + N letters + "\zarvok.exe" is N + 14 bytes; its command N + 23.
    for (const auto& [letters, installed] : {std::pair{236, true}, std::pair{237, false}}) {
        // 236 letters make a command of 259 bytes, which is read back; 237 make 260, and the copy
        // no longer counts as installed. The installer's limit on folder length rests on this
        // boundary.
        test::FakeSetup setup;
        setup.program = "C:\\" + std::string(static_cast<std::size_t>(letters), 'a') + "\\zarvok.exe";
        setup.keys[{Hive::LocalMachine, R"(Software\Microsoft\Windows\CurrentVersion\Uninstall\Zarvok)"}]
                  ["UninstallString"] = "\"" + setup.program + "\" remove";
        EXPECT_EQ(isInstalled(setup), installed) << letters;
    }
}

} // namespace zarvok
