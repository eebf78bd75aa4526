/*
 * Runs the installer against a fake system and checks both what it leaves behind and the order in
 * which it asks for it. FakeSetup holds the files, folders and registry keys, and JournalView puts
 * the dialogs and messages into the same journal, so one list shows how prompts and changes
 * interleave. A test prepares the fake, calls install with scripted answers, then reads the
 * journal or the resulting state. The path tests sit on both sides of a limit, where one byte or
 * one character changes the outcome.
 */
#include "setup/InstallChoice.h"
#include "setup/Installer.h"
#include "support/JournalView.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zarvok::test {

namespace {

const std::string entry = R"(Software\Microsoft\Windows\CurrentVersion\Uninstall\Zarvok)";
const std::string question = "question Done! Pretty damn fast, huh?\r\n\r\nDo you want to play it now?";

using InstallDialog = std::function<bool(InstallChoice&)>;

// The answer goes to the closing question about playing. installDialog stands in for the user: it
// may pick a folder, and returning false cancels. Without one, the installation goes ahead with
// the proposed folder.
AfterInstall install(FakeSetup& setup, BoxAnswer answer = BoxAnswer::No, InstallDialog installDialog = {})
{
    JournalView view(setup, answer);
    view.installDialog = std::move(installDialog);
    return runInstaller(setup, view);
}

} // namespace

// The drive is taken from the Windows folder. A picked folder is only the base: "Zarvok" is added
// below it, with one backslash between them whether or not the pick already ends in one, as a
// drive root does.
TEST(InstallChoice, ProposesProgramFilesOnTheWindowsDriveAndTakesAPickedFolder)
{
    EXPECT_EQ(InstallChoice(R"(C:\WINDOWS)").installFolder(), R"(C:\Program Files\Zarvok\)");
    EXPECT_EQ(InstallChoice(R"(D:\Windows)").installFolder(), R"(D:\Program Files\Zarvok\)");
    const std::pair<const char*, const char*> picks[] = {
        {R"(E:\Games)", R"(E:\Games\Zarvok\)"},
        {R"(E:\)", R"(E:\Zarvok\)"},
        {R"(E:\Games\)", R"(E:\Games\Zarvok\)"},
    };
    for (const auto& [picked, shown] : picks) {
        InstallChoice choice(R"(C:\WINDOWS)");
        choice.chooseBase(picked);
        EXPECT_EQ(choice.installFolder(), shown) << picked;
    }
}

TEST(Installer, MakesTheCopyShortcutEntryAndKeyThenAsksToPlay)
{
    FakeSetup setup;
    EXPECT_EQ(install(setup, BoxAnswer::Yes), AfterInstall::Play);
    // The order is part of the check. Each folder comes before what goes into it, and the question
    // comes last, when everything it calls done has been made.
    const std::vector<std::string> expected = {
        "install dialog",
        R"(create folder C:\Program Files\Zarvok\)",
        R"(copy C:\Downloads\zarvok.exe to C:\Program Files\Zarvok\zarvok.exe)",
        R"(clear read-only C:\Program Files\Zarvok\zarvok.exe)",
        R"(create folder C:\Users\ann\Start Menu\Programs\Zarvok\)",
        R"(shortcut C:\Users\ann\Start Menu\Programs\Zarvok\Zarvok.lnk)",
        R"(HKLM create key Software\Microsoft\Windows\CurrentVersion\Uninstall\Zarvok)",
        "HKLM write " + entry + " DisplayName = Zarvok",
        "HKLM write " + entry + R"( UninstallString = "C:\Program Files\Zarvok\zarvok.exe" remove)",
        R"(HKCU create key Software\Zarvok)",
        question,
    };
    EXPECT_EQ(setup.journal, expected);
    EXPECT_EQ(setup.files.at(R"(C:\Users\ann\Start Menu\Programs\Zarvok\Zarvok.lnk)").bytes,
              R"(link to C:\Program Files\Zarvok\zarvok.exe described Zarvok)");
    // The source file is read-only and would pass that on to its copy, so the installer clears the
    // attribute on the copy alone and leaves the download as it was.
    EXPECT_FALSE(setup.files.at(R"(C:\Program Files\Zarvok\zarvok.exe)").readOnly);
    EXPECT_TRUE(setup.files.at(R"(C:\Downloads\zarvok.exe)").readOnly);

    FakeSetup declined;
    EXPECT_EQ(install(declined, BoxAnswer::No), AfterInstall::Exit);
    EXPECT_EQ(declined.journal.back(), question);
}

TEST(Installer, CancelChangesNothing)
{
    FakeSetup setup;
    // The prepared Yes has no effect: cancelling returns Exit before the question is reached.
    EXPECT_EQ(install(setup, BoxAnswer::Yes, [](InstallChoice&) { return false; }), AfterInstall::Exit);
    EXPECT_EQ(setup.journal, std::vector<std::string>{"install dialog"});
}

TEST(Installer, FailuresStopWhereTheyHappen)
{
    FakeSetup noFolder;
    // The fake's folder sets hold paths without the final backslash, while the journal shows the
    // requests with it.
    noFolder.lockedFolders.insert(R"(C:\Program Files\Zarvok)");
    EXPECT_EQ(install(noFolder, BoxAnswer::Yes), AfterInstall::Exit);
    EXPECT_EQ(noFolder.journal.back(), "message Unable to create the folder!");
    // The installer gives up at the first step, so no copy, shortcut or registry change follows
    // the message.
    EXPECT_EQ(noFolder.changes().size(), 1u);

    // The running file cannot be copied over itself; its folder is not empty
    // and stays.
    FakeSetup overItself;
    overItself.program = overItself.running = R"(C:\Program Files\Zarvok\zarvok.exe)";
    overItself.folders.insert(R"(C:\Program Files\Zarvok)");
    overItself.files[overItself.program] = {"the program", false};
    EXPECT_EQ(install(overItself, BoxAnswer::Yes), AfterInstall::Exit);
    const std::vector<std::string> tail = {"message Unable to copy the file!",
                                           R"(remove folder C:\Program Files\Zarvok\)"};
    // The message comes first, then the clean-up. Removal is requested even for a folder that
    // existed before, so the folder survives only because it still has a file in it.
    EXPECT_EQ(std::vector<std::string>(overItself.journal.end() - 2, overItself.journal.end()), tail);
    EXPECT_TRUE(overItself.folders.count(R"(C:\Program Files\Zarvok)"));

    // A copy that fails into a folder the installer just made takes it away.
    FakeSetup locked;
    // The folder itself can be made here and only the copy fails, which leaves it empty and lets
    // the same clean-up remove it.
    locked.lockedFiles.insert(R"(C:\Program Files\Zarvok\zarvok.exe)");
    install(locked);
    EXPECT_FALSE(locked.folders.count(R"(C:\Program Files\Zarvok)"));
}

// Folders that are already there do not count as failures, and an older program file is
// overwritten with the new one.
TEST(Installer, AnExistingFolderAndStartMenuFolderAreUsed)
{
    FakeSetup setup;
    setup.folders.insert(R"(C:\Program Files\Zarvok)");
    setup.folders.insert(R"(C:\Users\ann\Start Menu\Programs\Zarvok)");
    setup.files[R"(C:\Program Files\Zarvok\zarvok.exe)"] = {"an older copy", false};
    EXPECT_EQ(install(setup, BoxAnswer::Yes), AfterInstall::Play);
    EXPECT_EQ(setup.files.at(R"(C:\Program Files\Zarvok\zarvok.exe)").bytes, "the program");
    EXPECT_TRUE(setup.files.count(R"(C:\Users\ann\Start Menu\Programs\Zarvok\Zarvok.lnk)"));
}

TEST(Installer, AnotherInstallKeepsThePerUserValues)
{
    FakeSetup setup;
    install(setup);
    // Puts a value under the per-user key between the two runs. The second run asks for that key
    // again and must not empty it, while the uninstall entry is rewritten to name the new folder.
    setup.keys[{Hive::CurrentUser, R"(Software\Zarvok)"}]["hs0"] = "a code";
    setup.folders.insert(R"(C:\Games)");
    install(setup, BoxAnswer::No, [](InstallChoice& choice) {
        choice.chooseBase(R"(C:\Games)");
        return true;
    });
    EXPECT_EQ(setup.readString(Hive::CurrentUser, R"(Software\Zarvok)", "hs0"), "a code");
    EXPECT_EQ(setup.readString(Hive::LocalMachine, entry, "UninstallString"), R"("C:\Games\Zarvok\zarvok.exe" remove)");
}

// When the machine-wide hive refuses the key, the whole entry moves to the current user's hive and
// the installation still succeeds. StartMode accepts an entry from either hive, so such a copy is
// still recognised as installed.
TEST(Installer, WithoutTheLocalMachinesKeyTheEntryGoesToTheCurrentUser)
{
    FakeSetup setup;
    setup.lockedHives.insert(Hive::LocalMachine);
    EXPECT_EQ(install(setup, BoxAnswer::Yes), AfterInstall::Play);
    EXPECT_FALSE(setup.hasKey(Hive::LocalMachine, entry));
    EXPECT_EQ(setup.readString(Hive::CurrentUser, entry, "DisplayName"), "Zarvok");
    EXPECT_EQ(setup.readString(Hive::CurrentUser, entry, "UninstallString"),
              R"("C:\Program Files\Zarvok\zarvok.exe" remove)");
    EXPECT_TRUE(setup.hasKey(Hive::CurrentUser, R"(Software\Zarvok)"));
}

TEST(Installer, AFolderWhoseUninstallCommandWouldNotBeReadBackIsRefusedAndChosenAgain)
{
    // "C:\" + N letters + "\Zarvok\zarvok.exe" is N + 21 bytes long, its
    // uninstall command in quotes with " remove" N + 30: it must stay below 260.
    for (const auto& [letters, fits] : {std::pair{229, true}, std::pair{230, false}, std::pair{238, false}}) {
        // 229 letters give a command of 259 bytes and pass; 230 give 260 and fail. With 238 the
        // program's path is 259 bytes and would fit by itself, but its command has 268, so the
        // command's length must be what decides.
        FakeSetup setup;
        const std::string base = "C:\\" + std::string(static_cast<std::size_t>(letters), 'a');
        setup.folders.insert(base);
        int opened = 0;
        install(setup, BoxAnswer::No, [&](InstallChoice& choice) {
            // Picks the base under test the first time and a short folder after that. Without the
            // change a refused base would be offered again each time the dialog reopens.
            choice.chooseBase(++opened == 1 ? base : R"(C:\Program Files)");
            return true;
        });
        const std::string destination = base + R"(\Zarvok\zarvok.exe)";
        EXPECT_EQ(setup.files.count(destination), fits ? 1u : 0u) << letters;
        EXPECT_EQ(opened, fits ? 1 : 2) << letters;
        if (!fits) {
            // The refusal directly follows the first dialog and the dialog directly follows the
            // refusal, so nothing has been created for the rejected folder.
            EXPECT_EQ(setup.journal[1],
                      "message The installation folder's path is too long. Please choose a folder with a shorter path.");
            EXPECT_EQ(setup.journal[2], "install dialog");
            EXPECT_TRUE(setup.files.count(R"(C:\Program Files\Zarvok\zarvok.exe)"));
        }
    }
}

// The folder names are bytes in the Windows ANSI code page, where E9 is é and 8C is Œ. A hex
// escape takes in every hex digit after it, so a name that continues with a letter from a to f
// would need its literal split; the "u" here ends the escape.
TEST(Installer, AFolderTheInterpreterCannotNameIsRefusedAndChosenAgain)
{
    // é has a place in the OEM code page, Œ has none.
    for (const auto& [base, fits] : {std::pair{"C:\\Jeux \xE9", true}, std::pair{"C:\\\x8Cuvres", false}}) {
        FakeSetup setup;
        setup.folders.insert(base);
        int opened = 0;
        install(setup, BoxAnswer::No, [&](InstallChoice& choice) {
            choice.chooseBase(++opened == 1 ? base : R"(C:\Program Files)");
            return true;
        });
        EXPECT_EQ(setup.files.count(std::string(base) + R"(\Zarvok\zarvok.exe)"), fits ? 1u : 0u) << base;
        EXPECT_EQ(opened, fits ? 1 : 2) << base;
        if (!fits)
            EXPECT_EQ(setup.journal[1], "message The installation folder's path holds a character that the command "
                                        "interpreter cannot read, so Zarvok could not be uninstalled from there. "
                                        "Please choose another folder.");
    }
}

// 238 letters make a shortcut path of 259 bytes, which is created; 239 make 260, and then neither
// the shortcut nor its folder is requested. The shortcut is optional: the program, the uninstall
// entry and the per-user key are made either way, and the result is still Play.
TEST(Installer, AShortcutPathThatWouldPass260BytesIsLeftOutAndTheRestInstalled)
{
    // "C:\" + N letters + "\Zarvok\Zarvok.lnk" is N + 21 bytes long.
    for (const auto& [letters, fits] : {std::pair{238, true}, std::pair{239, false}}) {
        FakeSetup setup;
        setup.programs = "C:\\" + std::string(static_cast<std::size_t>(letters), 'p');
        setup.folders.insert(*setup.programs);
        EXPECT_EQ(install(setup, BoxAnswer::Yes), AfterInstall::Play) << letters;
        const std::string folder = *setup.programs + R"(\Zarvok\)";
        // True only if the line stands in the journal exactly once, so a repeated request would
        // fail the check as well as a missing one.
        const auto asked = [&](const std::string& line) {
            return std::count(setup.journal.begin(), setup.journal.end(), line) == 1;
        };
        EXPECT_EQ(asked("create folder " + folder), fits) << letters;
        EXPECT_EQ(asked("shortcut " + folder + "Zarvok.lnk"), fits) << letters;
        EXPECT_TRUE(setup.files.count(R"(C:\Program Files\Zarvok\zarvok.exe)")) << letters;
        EXPECT_EQ(setup.readString(Hive::LocalMachine, entry, "UninstallString"),
                  R"("C:\Program Files\Zarvok\zarvok.exe" remove)");
        EXPECT_TRUE(setup.hasKey(Hive::CurrentUser, R"(Software\Zarvok)"));
    }
}

} // namespace zarvok::test
