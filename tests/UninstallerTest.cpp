/*
 * Runs the uninstaller against a machine held in memory and checks what it asks, removes and
 * starts. `installedMachine` lets `runInstaller` do its work first, so the tests take away what
 * the installer itself made, and `uninstall` then plays one run with a given answer. The journal
 * in `FakeSetup` receives the boxes of the view as well as the calls to the port, so a single list
 * shows their order too. The batch that has to delete the running program is not executed here;
 * only its text, its place and its start are compared.
 */
#include "setup/Installer.h"
#include "setup/Uninstaller.h"
#include "support/JournalView.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zarvok::test {

namespace {

const std::string entry = R"(Software\Microsoft\Windows\CurrentVersion\Uninstall\Zarvok)";
const std::string installed = R"(C:\Program Files\Zarvok\zarvok.exe)";

// A machine where the downloaded file has been installed and the installed
// copy now runs.
FakeSetup installedMachine()
{
    // The order matters: the installer has to run while `program` is still the download. The
    // journal is emptied last, so that index 0 in a test is the first thing the uninstaller does.
    FakeSetup setup;
    JournalView view(setup, BoxAnswer::No);
    runInstaller(setup, view);
    // A stored value shows that the settings key goes even when it is not empty. The index
    // operators create the key if it is not there yet.
    setup.keys[{Hive::CurrentUser, R"(Software\Zarvok)"}]["hs0"] = "a code";
    // With `running` on the installed copy, the fake refuses to delete that file, as Windows does
    // with a running program. That is why a batch has to finish the job.
    setup.program = setup.running = installed;
    // A read-only file would also defeat the batch's plain `del`, so the uninstaller has to clear
    // this flag while it still runs.
    setup.files[installed].readOnly = true;
    setup.journal.clear();
    return setup;
}

void uninstall(FakeSetup& setup, BoxAnswer answer)
{
    JournalView view(setup, answer);
    runUninstaller(setup, view);
}

} // namespace

// The folder is the program's path up to its last backslash, and `rmdir` without switches removes
// it only if it is empty. The counter is raised before it is compared, so the 600th failed `del`
// goes to Failed. `ping -n 2` waits about a second between its two requests. The doubled signs in
// %%ZarvokFile%% leave the variable to the second interpreter, which inherits it; the quotes
// stored in its value keep a character such as & in a path from splitting the `echo`. The batch
// deletes itself last, when no further line has to be read.
TEST(RemovalBatch, NamesTheProgramItsFolderAndItself)
{
    // 600 failed tries a second apart make ten minutes; then a console of its
    // own, which the player sees, names the file, and the batch goes anyway.
    const std::string expected = "@echo off\r\n"
                                 "set ZarvokTries=0\r\n"
                                 ":Repeat\r\n"
                                 "del \"C:\\Games\\Zarvok\\game.exe\"\r\n"
                                 "if not exist \"C:\\Games\\Zarvok\\game.exe\" goto Removed\r\n"
                                 "set /a ZarvokTries+=1\r\n"
                                 "if %ZarvokTries% geq 600 goto Failed\r\n"
                                 "ping -n 2 127.0.0.1 >nul\r\n"
                                 "goto Repeat\r\n"
                                 ":Failed\r\n"
                                 "set ZarvokFile=\"C:\\Games\\Zarvok\\game.exe\"\r\n"
                                 "start \"Zarvok\" cmd /d /c \"echo The program file of Zarvok could not be removed. "
                                 "It is still here: & echo %%ZarvokFile%% & pause\"\r\n"
                                 "goto Finish\r\n"
                                 ":Removed\r\n"
                                 "rmdir \"C:\\Games\\Zarvok\"\r\n"
                                 ":Finish\r\n"
                                 "del \"\\zarvokremove.bat\"\r\n";
    EXPECT_EQ(removalBatch(R"(C:\Games\Zarvok\game.exe)", R"(\zarvokremove.bat)"), expected);
}

// Inside a batch, %PATH% would be replaced by the variable's value, while two percent signs come
// out as one. The three signs in the program's path therefore become six wherever the path is
// written, and the batch's own path is treated the same way.
TEST(RemovalBatch, APercentSignInAPathStaysAPercentSign)
{
    const std::string batch = removalBatch(R"(C:\100% %PATH%\zarvok.exe)", R"(C:\Temp\%x%\zarvokremove.bat)");
    EXPECT_NE(batch.find("del \"C:\\100%% %%PATH%%\\zarvok.exe\"\r\n"), std::string::npos) << batch;
    EXPECT_NE(batch.find("rmdir \"C:\\100%% %%PATH%%\"\r\n"), std::string::npos) << batch;
    EXPECT_NE(batch.find("set ZarvokFile=\"C:\\100%% %%PATH%%\\zarvok.exe\"\r\n"), std::string::npos) << batch;
    EXPECT_NE(batch.find("del \"C:\\Temp\\%%x%%\\zarvokremove.bat\"\r\n"), std::string::npos) << batch;
}

// The exact journal is the stronger check: a call that asks for a change leaves a line even if it
// fails, so a lone question means that no change was even tried.
TEST(Uninstaller, NoRemovesNothing)
{
    FakeSetup setup = installedMachine();
    const auto before = setup.keys;
    uninstall(setup, BoxAnswer::No);
    EXPECT_EQ(setup.journal, std::vector<std::string>{"question Are you sure that you wish to uninstall Zarvok?"});
    EXPECT_EQ(setup.keys, before);
}

// The batch is written before the first key goes, because a failed write must leave the
// installation whole. It is started last, after the closing box, since it can delete the program
// only once this process has ended. Both hives are asked to drop the entry.
TEST(Uninstaller, RemovesWhatTheInstallerMadeThenHandsTheFileToTheBatch)
{
    FakeSetup setup = installedMachine();
    uninstall(setup, BoxAnswer::Yes);
    const std::vector<std::string> expected = {
        "question Are you sure that you wish to uninstall Zarvok?",
        R"(clear read-only C:\Program Files\Zarvok\zarvok.exe)",
        R"(write \zarvokremove.bat)",
        "HKLM delete key " + entry,
        "HKCU delete key " + entry,
        R"(HKCU delete key Software\Zarvok)",
        R"(delete C:\Users\ann\Start Menu\Programs\Zarvok\Zarvok.lnk)",
        R"(remove folder C:\Users\ann\Start Menu\Programs\Zarvok)",
        "information Done!",
        R"(start \zarvokremove.bat in \)",
    };
    EXPECT_EQ(setup.journal, expected);
    EXPECT_FALSE(setup.hasKey(Hive::LocalMachine, entry));
    EXPECT_FALSE(setup.hasKey(Hive::CurrentUser, R"(Software\Zarvok)"));
    EXPECT_FALSE(setup.folders.count(R"(C:\Users\ann\Start Menu\Programs\Zarvok)"));
    EXPECT_FALSE(setup.files.at(installed).readOnly);
    // The uninstaller names the file from the root without a drive, and the fake files it under
    // its current drive, C:. The text inside keeps the short name.
    EXPECT_EQ(setup.files.at(R"(C:\zarvokremove.bat)").bytes, removalBatch(installed, R"(\zarvokremove.bat)"));
}

// The folder would be empty here and the fake would let it go, so its survival shows that its
// removal depends on the shortcut having been deleted. The run still reaches the batch.
TEST(Uninstaller, AMissingShortcutLeavesItsFolder)
{
    FakeSetup setup = installedMachine();
    setup.files.erase(R"(C:\Users\ann\Start Menu\Programs\Zarvok\Zarvok.lnk)");
    uninstall(setup, BoxAnswer::Yes);
    EXPECT_TRUE(setup.folders.count(R"(C:\Users\ann\Start Menu\Programs\Zarvok)"));
    EXPECT_EQ(setup.journal.back(), R"(start \zarvokremove.bat in \)");
}

// Locking "C:" makes the write to the root fail, and the temporary folder is tried next. From
// there the batch is started by its bare name through cmd.exe, with its folder as the working
// folder, so no long or spaced path appears in the command line.
TEST(Uninstaller, TheBatchGoesToTheTemporaryFolderWhenTheRootIsClosed)
{
    FakeSetup setup = installedMachine();
    setup.lockedFolders.insert("C:");
    uninstall(setup, BoxAnswer::Yes);
    const std::string batch = R"(C:\Users\ann\Temp\zarvokremove.bat)";
    const std::vector<std::string> writes = {R"(write \zarvokremove.bat)", "write " + batch};
    EXPECT_EQ(std::vector<std::string>(setup.journal.begin() + 2, setup.journal.begin() + 4), writes);
    EXPECT_EQ(setup.journal.back(), R"(start cmd.exe /d /c zarvokremove.bat in C:\Users\ann\Temp\)");
    EXPECT_EQ(setup.files.at(batch).bytes, removalBatch(installed, batch));
}

// Windows paths are limited to 260 characters with the closing null, so 259 bytes still fit: 239
// letters give 259 and pass, 240 give 260 and fail. The fake has no length limit of its own, so
// the refusal comes from the uninstaller. The first two rows show that an unusable temporary
// folder does no harm while the root is open.
TEST(Uninstaller, RemovesNothingUnlessTheRootOrTheTemporaryFolderCanHoldTheBatch)
{
    // "C:\" + N letters + "\zarvokremove.bat" is N + 20 bytes long; Œ has no
    // place in the interpreter's code page.
    struct Case {
        std::string temporary;
        bool rootOpen;
        bool removed;
    };
    const Case cases[] = {
        {"C:\\" + std::string(240, 't'), true, true},
        {"C:\\Temp\x8C", true, true},
        {"C:\\" + std::string(239, 't'), false, true},
        {"C:\\" + std::string(240, 't'), false, false},
        {"C:\\Temp\x8C", false, false},
    };
    for (const Case& c : cases) {
        FakeSetup setup = installedMachine();
        setup.temporary = c.temporary;
        // The folder has to exist, or the fake would refuse the write for that reason and hide the
        // one under test. These paths have no closing backslash, unlike the fake's default, so
        // both forms are covered.
        setup.folders.insert(c.temporary);
        if (!c.rootOpen)
            setup.lockedFolders.insert("C:");
        uninstall(setup, BoxAnswer::Yes);
        EXPECT_EQ(setup.hasKey(Hive::LocalMachine, entry), !c.removed) << c.temporary.size() << ' ' << c.rootOpen;
        EXPECT_EQ(setup.files.count(R"(C:\Users\ann\Start Menu\Programs\Zarvok\Zarvok.lnk)"), c.removed ? 0u : 1u);
        if (!c.removed)
            EXPECT_EQ(setup.journal.back(), "message The file that removes Zarvok can be written neither to the root "
                                            "of the drive nor to the temporary folder. Nothing has been removed.");
    }
}

// Files are opened by their Windows-1252 names, but the interpreter reads the batch in the OEM
// code page. The batch is therefore looked up under a name with E9, while every path in its text
// has 82.
TEST(Uninstaller, TheBatchNamesEveryPathInTheInterpretersCodePage)
{
    // é is E9 in Windows-1252 and 82 in the OEM code page 437.
    FakeSetup setup = installedMachine();
    const std::string program = "C:\\Jeux \xE9\\Zarvok\\zarvok.exe";
    setup.program = setup.running = program;
    setup.temporary = "C:\\Users\\Jos\xE9\\Temp";
    setup.folders.insert({"C:\\Jeux \xE9", "C:\\Jeux \xE9\\Zarvok", "C:\\Users\\Jos\xE9", *setup.temporary});
    // Closing the root sends the batch to the temporary folder, which puts an accented letter into
    // its own path as well.
    setup.lockedFolders.insert("C:");
    uninstall(setup, BoxAnswer::Yes);
    const std::string expected = "@echo off\r\n"
                                 "set ZarvokTries=0\r\n"
                                 ":Repeat\r\n"
                                 "del \"C:\\Jeux \x82\\Zarvok\\zarvok.exe\"\r\n"
                                 "if not exist \"C:\\Jeux \x82\\Zarvok\\zarvok.exe\" goto Removed\r\n"
                                 "set /a ZarvokTries+=1\r\n"
                                 "if %ZarvokTries% geq 600 goto Failed\r\n"
                                 "ping -n 2 127.0.0.1 >nul\r\n"
                                 "goto Repeat\r\n"
                                 ":Failed\r\n"
                                 "set ZarvokFile=\"C:\\Jeux \x82\\Zarvok\\zarvok.exe\"\r\n"
                                 "start \"Zarvok\" cmd /d /c \"echo The program file of Zarvok could not be removed. "
                                 "It is still here: & echo %%ZarvokFile%% & pause\"\r\n"
                                 "goto Finish\r\n"
                                 ":Removed\r\n"
                                 "rmdir \"C:\\Jeux \x82\\Zarvok\"\r\n"
                                 ":Finish\r\n"
                                 "del \"C:\\Users\\Jos\x82\\Temp\\zarvokremove.bat\"\r\n";
    EXPECT_EQ(setup.files.at("C:\\Users\\Jos\xE9\\Temp\\zarvokremove.bat").bytes, expected);
    EXPECT_FALSE(setup.hasKey(Hive::LocalMachine, entry));
}

// The batch could not name the program, so the run stops before the read-only flag is cleared or a
// batch is written. In the literal, the letter after \x8C must not be a hexadecimal digit, or it
// would be read as part of the escape.
TEST(Uninstaller, AProgramPathTheInterpreterCannotReadRemovesNothing)
{
    FakeSetup setup = installedMachine();
    setup.program = setup.running = "C:\\\x8Cuvres\\Zarvok\\zarvok.exe";
    const auto before = setup.keys;
    uninstall(setup, BoxAnswer::Yes);
    const std::vector<std::string> expected = {
        "question Are you sure that you wish to uninstall Zarvok?",
        "message The name of Zarvok's folder holds a character that the command interpreter cannot read, so Zarvok "
        "cannot delete itself from there. Nothing has been removed.",
    };
    EXPECT_EQ(setup.journal, expected);
    EXPECT_EQ(setup.keys, before);
}

// The first answer is for the opening question and each later one for a warning. With two checks
// and Yes, Yes, No, the first check warns, Yes checks again, the second check warns, and No ends
// the run: three journal lines, two of them warnings. A last Yes instead leads to a third check,
// which finds no other copy, and the removal goes on.
TEST(Uninstaller, WhileAnotherCopyRunsNothingIsRemovedUntilItIsClosed)
{
    const std::string stillRunning =
        "question Zarvok is still running. Please close it first.\r\n\r\nDo you want to uninstall it now?";
    struct Case {
        int checksWhileRunning;
        std::deque<BoxAnswer> answers;
        int warnings;
        bool removed;
    };
    const Case cases[] = {
        {1, {BoxAnswer::Yes, BoxAnswer::No}, 1, false},
        {1, {BoxAnswer::Yes, BoxAnswer::Yes}, 1, true},
        {2, {BoxAnswer::Yes, BoxAnswer::Yes, BoxAnswer::No}, 2, false},
        {2, {BoxAnswer::Yes, BoxAnswer::Yes, BoxAnswer::Yes}, 2, true},
    };
    for (const Case& c : cases) {
        FakeSetup setup = installedMachine();
        // Set after the installation, so that the installer cannot use up a check.
        setup.otherCopyChecks = c.checksWhileRunning;
        JournalView view(setup, BoxAnswer::No);
        view.answers = c.answers;
        runUninstaller(setup, view);
        EXPECT_EQ(std::count(setup.journal.begin(), setup.journal.end(), stillRunning), c.warnings)
            << c.checksWhileRunning << ' ' << c.answers.size();
        // Index 0 is the opening question, so the last warning stands at the index equal to the
        // number of warnings.
        EXPECT_EQ(setup.journal[static_cast<std::size_t>(c.warnings)], stillRunning);
        EXPECT_EQ(setup.hasKey(Hive::LocalMachine, entry), !c.removed) << c.answers.size();
        EXPECT_EQ(setup.journal.back() == R"(start \zarvokremove.bat in \)", c.removed) << c.answers.size();
        if (!c.removed)
            EXPECT_EQ(setup.journal.size(), 1u + static_cast<std::size_t>(c.warnings)) << c.answers.size();
    }
}

// With the machine's hive locked, the installer puts its entry under the current user instead. The
// lock is lifted before the uninstaller runs, and the assertion first makes sure that there is an
// entry to remove.
TEST(Uninstaller, AnEntryUnderTheCurrentUserIsRemovedToo)
{
    FakeSetup setup;
    setup.lockedHives.insert(Hive::LocalMachine);
    JournalView view(setup, BoxAnswer::No);
    runInstaller(setup, view);
    setup.lockedHives.clear();
    ASSERT_TRUE(setup.hasKey(Hive::CurrentUser, entry));
    uninstall(setup, BoxAnswer::Yes);
    EXPECT_FALSE(setup.hasKey(Hive::CurrentUser, entry));
}

} // namespace zarvok::test
