#include "setup/Installer.h"
#include "setup/Uninstaller.h"
#include "support/JournalView.h"

#include <gtest/gtest.h>

namespace zarvok::test {

namespace {

const std::string entry = R"(Software\Microsoft\Windows\CurrentVersion\Uninstall\Zarvok)";
const std::string installed = R"(C:\Program Files\Zarvok\zarvok.exe)";

// A machine where the downloaded file has been installed and the installed
// copy now runs.
FakeSetup installedMachine()
{
    FakeSetup setup;
    JournalView view(setup, BoxAnswer::No);
    runInstaller(setup, view);
    setup.keys[{Hive::CurrentUser, R"(Software\Zarvok)"}]["hs0"] = "a code";
    setup.program = setup.running = installed;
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

TEST(RemovalBatch, NamesTheProgramItsFolderAndItself)
{
    const std::string expected = "@echo off\r\n"
                                 "set tries=0\r\n"
                                 ":Repeat\r\n"
                                 "del \"C:\\Games\\Zarvok\\game.exe\"\r\n"
                                 "if not exist \"C:\\Games\\Zarvok\\game.exe\" goto Removed\r\n"
                                 "set /a tries+=1\r\n"
                                 "if %tries% geq 60 goto Removed\r\n"
                                 "ping -n 2 127.0.0.1 >nul\r\n"
                                 "goto Repeat\r\n"
                                 ":Removed\r\n"
                                 "rmdir \"C:\\Games\\Zarvok\"\r\n"
                                 "del \"\\zarvokremove.bat\"\r\n";
    EXPECT_EQ(removalBatch(R"(C:\Games\Zarvok\game.exe)", R"(\zarvokremove.bat)"), expected);
}

TEST(RemovalBatch, APercentSignInAPathStaysAPercentSign)
{
    const std::string batch = removalBatch(R"(C:\100% %PATH%\zarvok.exe)", R"(C:\Temp\%x%\zarvokremove.bat)");
    EXPECT_NE(batch.find("del \"C:\\100%% %%PATH%%\\zarvok.exe\"\r\n"), std::string::npos) << batch;
    EXPECT_NE(batch.find("rmdir \"C:\\100%% %%PATH%%\"\r\n"), std::string::npos) << batch;
    EXPECT_NE(batch.find("del \"C:\\Temp\\%%x%%\\zarvokremove.bat\"\r\n"), std::string::npos) << batch;
}

TEST(Uninstaller, NoRemovesNothing)
{
    FakeSetup setup = installedMachine();
    const auto before = setup.keys;
    uninstall(setup, BoxAnswer::No);
    EXPECT_EQ(setup.journal, std::vector<std::string>{"question Are you sure that you wish to uninstall Zarvok?"});
    EXPECT_EQ(setup.keys, before);
}

TEST(Uninstaller, RemovesWhatTheInstallerMadeThenHandsTheFileToTheBatch)
{
    FakeSetup setup = installedMachine();
    uninstall(setup, BoxAnswer::Yes);
    const std::vector<std::string> expected = {
        "question Are you sure that you wish to uninstall Zarvok?",
        "HKLM delete key " + entry,
        "HKCU delete key " + entry,
        R"(HKCU delete key Software\Zarvok)",
        R"(delete C:\Users\ann\Start Menu\Programs\Zarvok\Zarvok.lnk)",
        R"(remove folder C:\Users\ann\Start Menu\Programs\Zarvok)",
        "information Done!",
        R"(clear read-only C:\Program Files\Zarvok\zarvok.exe)",
        R"(write \zarvokremove.bat)",
        R"(start \zarvokremove.bat in \)",
    };
    EXPECT_EQ(setup.journal, expected);
    EXPECT_FALSE(setup.hasKey(Hive::LocalMachine, entry));
    EXPECT_FALSE(setup.hasKey(Hive::CurrentUser, R"(Software\Zarvok)"));
    EXPECT_FALSE(setup.folders.count(R"(C:\Users\ann\Start Menu\Programs\Zarvok)"));
    EXPECT_FALSE(setup.files.at(installed).readOnly);
    EXPECT_EQ(setup.files.at(R"(C:\zarvokremove.bat)").bytes, removalBatch(installed, R"(\zarvokremove.bat)"));
}

TEST(Uninstaller, AMissingShortcutLeavesItsFolder)
{
    FakeSetup setup = installedMachine();
    setup.files.erase(R"(C:\Users\ann\Start Menu\Programs\Zarvok\Zarvok.lnk)");
    uninstall(setup, BoxAnswer::Yes);
    EXPECT_TRUE(setup.folders.count(R"(C:\Users\ann\Start Menu\Programs\Zarvok)"));
    EXPECT_EQ(setup.journal.back(), R"(start \zarvokremove.bat in \)");
}

TEST(Uninstaller, TheBatchGoesToTheTemporaryFolderWhenTheRootIsClosed)
{
    FakeSetup setup = installedMachine();
    setup.lockedFolders.insert("C:");
    uninstall(setup, BoxAnswer::Yes);
    const std::string batch = R"(C:\Users\ann\Temp\zarvokremove.bat)";
    const std::vector<std::string> tail = {
        R"(write \zarvokremove.bat)",
        "write " + batch,
        R"(start cmd.exe /d /c zarvokremove.bat in C:\Users\ann\Temp\)",
    };
    EXPECT_EQ(std::vector<std::string>(setup.journal.end() - 3, setup.journal.end()), tail);
    EXPECT_EQ(setup.files.at(batch).bytes, removalBatch(installed, batch));

    FakeSetup nowhere = installedMachine();
    nowhere.lockedFolders = {"C:", R"(C:\Users\ann\Temp)"};
    uninstall(nowhere, BoxAnswer::Yes);
    EXPECT_EQ(nowhere.journal.back(), "write " + batch);
}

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

TEST(Uninstaller, ATemporaryFolderPathThatWouldPass260BytesRemovesNothing)
{
    // "C:\" + N letters + "\zarvokremove.bat" is N + 20 bytes long.
    for (const auto& [letters, fits] : {std::pair{239, true}, std::pair{240, false}}) {
        FakeSetup setup = installedMachine();
        setup.temporary = "C:\\" + std::string(static_cast<std::size_t>(letters), 't');
        uninstall(setup, BoxAnswer::Yes);
        EXPECT_EQ(setup.hasKey(Hive::LocalMachine, entry), !fits) << letters;
        if (!fits)
            EXPECT_EQ(setup.journal.back(), "message The path of the temporary folder is too long for the file that "
                                            "removes Zarvok. Nothing has been removed.");
    }
}

} // namespace zarvok::test
