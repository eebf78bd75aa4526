#include "app/Win32SetupView.h"
#include "ports/ProductNames.h"
#include "resource.h"
#include "setup/InstalledPath.h"
#include "setup/Installer.h"
#include "setup/StartMode.h"
#include "setup/Uninstaller.h"
#include "setup/InstallChoice.h"
#include "setup/InstallDialog.h"
#include "win/DialogScript.h"
#include "win/TemplateLayout.h"
#include "win32/RegistryKey.h"
#include "win32/Win32Setup.h"

#include <gtest/gtest.h>
#include <commctrl.h>
#include <shlobj.h>
#include <wrl/client.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

namespace zarvok::test {

namespace {

namespace fs = std::filesystem;

const std::string entryKey = R"(Software\Microsoft\Windows\CurrentVersion\Uninstall\Zarvok)";
// The parent of entryKey: cleanUp opens it to delete the entry by its name.
const std::string uninstallRootKey = R"(Software\Microsoft\Windows\CurrentVersion\Uninstall)";
const std::string scratch = R"(C:\zarvok-setup-tests)";
// "C:\Jeux é" in Windows-1252, whose é the OEM code page 437 writes as 82.
const char* const accentedBase = "C:\\Jeux \xE9";
// The accent is written as its byte, so the path does not depend on how the source file is
// encoded.
const char* const accentedFolder = "C:\\Jeux \xE9\\Zarvok";
const char* const accentedCopy = "C:\\Jeux \xE9\\Zarvok\\zarvok.exe";

std::string startMenuPrograms()
{
    char path[MAX_PATH] = {};
    // FALSE asks for the path without making the folder.
    SHGetSpecialFolderPathA(nullptr, path, CSIDL_PROGRAMS, FALSE);
    return path;
}

const std::string shortcutFolder = startMenuPrograms() + R"(\Zarvok)";
// Built from shortcutFolder, which is ready by then because the constants of one file are
// initialised from top to bottom.
const std::string shortcut = shortcutFolder + R"(\Zarvok.lnk)";

std::set<std::string> namesIn(const std::string& folder)
{
    std::set<std::string> names;
    // With an error object a missing folder gives an empty set instead of an exception. Comparing
    // the whole set also catches files that should not be there.
    std::error_code error;
    for (const auto& item : fs::directory_iterator(folder, error))
        names.insert(item.path().filename().string());
    return names;
}

std::optional<std::string> valueOf(HKEY root, const std::string& key, const char* name)
{
    // None stands for a missing key as well as for a missing value.
    const auto opened = win32::RegistryKey::open(root, key.c_str(), KEY_READ);
    return opened ? opened->readString(name) : std::nullopt;
}

bool keyExists(HKEY root, const std::string& key)
{
    return win32::RegistryKey::open(root, key.c_str(), KEY_READ).has_value();
}

struct Link {
    std::string target;
    std::string description;
};

Link readShortcut(const std::string& file)
{
    Microsoft::WRL::ComPtr<IShellLinkA> link;
    Microsoft::WRL::ComPtr<IPersistFile> persist;
    Link read;
    // COM must be running on this thread, which the fixture sees to. A failure here or in the load
    // returns an empty Link, and the comparison in the test then fails.
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(link.GetAddressOf()))) ||
        FAILED(link.As(&persist)))
        return read;
    // Widens the path character by character, which is right for plain ASCII paths like the one
    // used here.
    const std::wstring wide(file.begin(), file.end());
    if (FAILED(persist->Load(wide.c_str(), STGM_READ)))
        return read;
    char text[MAX_PATH] = {};
    link->GetPath(text, MAX_PATH, nullptr, 0);
    read.target = text;
    // The buffer is used a second time, which is fine since the target has already been copied out
    // of it.
    link->GetDescription(text, MAX_PATH);
    read.description = text;
    return read;
}

HWND folderTree(HWND browser)
{
    // Searches the browser's direct children only.
    return FindWindowExA(browser, nullptr, WC_TREEVIEWA, nullptr);
}

HTREEITEM treeItem(HWND tree, UINT which, HTREEITEM from = nullptr)
{
    // `from` is the item to start at for a parent, child or next item; asking for the selected
    // item needs none.
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, which, reinterpret_cast<LPARAM>(from)));
}

std::string itemName(HWND tree, HTREEITEM item)
{
    char text[MAX_PATH] = {};
    TVITEMA shown{};
    shown.mask = TVIF_TEXT;
    shown.hItem = item;
    shown.pszText = text;
    shown.cchTextMax = sizeof text;
    // No item gives an empty name, so callers can pass on a failed search without checking it.
    if (!item || !SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&shown)))
        return {};
    return text;
}

// The text of the folder browser's selected tree item.
std::string selectedFolderName(HWND browser)
{
    const HWND tree = folderTree(browser);
    return itemName(tree, treeItem(tree, TVGN_CARET));
}

// Pumps the thread's messages until the browser's selected item is `name`,
// for two seconds at most.
bool waitForSelection(HWND browser, const std::string& name)
{
    // 200 rounds of 10 ms make up the two seconds. The name is compared first, so a selection that
    // is already right returns at once.
    for (int tries = 0; tries < 200; ++tries) {
        if (selectedFolderName(browser) == name)
            return true;
        MSG message;
        // The browser belongs to this thread: while a step runs, its messages are handled only if
        // they are dispatched here, and without that the selection would not move.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        Sleep(10);
    }
    return false;
}

// Picks the drive that holds the preselected folder, by a click in the tree:
// the browser opens on the installer's preselection, which may still be on
// its way when it first becomes active.
HTREEITEM chooseDriveInBrowser(HWND browser)
{
    // Waiting comes first, because a preselection that arrives late would undo the click on the
    // drive.
    EXPECT_TRUE(waitForSelection(browser, "Program Files"));
    const HWND tree = folderTree(browser);
    // "Program Files" lies directly in the drive's root, so its parent item is the drive.
    const HTREEITEM drive = treeItem(tree, TVGN_PARENT, treeItem(tree, TVGN_CARET));
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(drive));
    return drive;
}

// Picks the folder `name` on the preselected folder's drive by clicks in the
// tree, as a player does: the drive, its opening, then the folder.
bool chooseOnDriveInBrowser(HWND browser, const std::string& name)
{
    const HWND tree = folderTree(browser);
    const HTREEITEM drive = chooseDriveInBrowser(browser);
    // The drive has to be opened before its children are walked, as the tree may not have filled
    // them in until then.
    SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(drive));
    for (HTREEITEM item = treeItem(tree, TVGN_CHILD, drive); item; item = treeItem(tree, TVGN_NEXT, item)) {
        if (itemName(tree, item) == name) {
            SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
            // Reports success only once the tree really shows the folder as selected.
            return waitForSelection(browser, name);
        }
    }
    return false;
}

// Every test starts and ends on a machine without Zarvok: no entries, no
// per-user key, no shortcut and no scratch folder.
struct SetupFixture : ::testing::Test {
    SetupFixture()
    {
        // The folder browser and the shortcut calls need COM on this thread, in a single-threaded
        // apartment.
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // A run that was broken off may have left things behind, so the constructor cleans up as
        // well.
        cleanUp();
        fs::create_directories(scratch + R"(\download)");
        // A downloaded file keeps the read-only mark it came with.
        const std::string program = downloaded();
        HANDLE file = CreateFileA(program.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
        DWORD written = 0;
        // Ten bytes are enough for the tests that merely copy the file; they could not be run.
        // Tests that start the program put the built one in this place.
        WriteFile(file, "MZ program", 10, &written, nullptr);
        CloseHandle(file);
        // Marked last, after the file has been written and closed. An install must not pass the
        // mark on to the copy.
        SetFileAttributesA(program.c_str(), FILE_ATTRIBUTE_READONLY);
    }
    ~SetupFixture() override
    {
        // Runs whether the test passed or failed, so the next one does not find its files.
        cleanUp();
        CoUninitialize();
    }

    static std::string downloaded() { return scratch + R"(\download\zarvok.exe)"; }

    static void cleanUp()
    {
        // Both roots are cleared, so an entry is removed wherever it was made.
        for (const HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
            if (const auto parent = win32::RegistryKey::open(root, uninstallRootKey.c_str(), KEY_WRITE))
                RegDeleteKeyA(parent->handle(), "Zarvok");
        }
        RegDeleteKeyA(HKEY_CURRENT_USER, settingsKey().c_str());
        // Most of these paths are usually missing; the errors are collected here and ignored.
        std::error_code error;
        // Windows refuses to delete a read-only file, so the marks come off before the folder is
        // removed.
        for (const auto& file : fs::recursive_directory_iterator(scratch, error))
            SetFileAttributesA(file.path().string().c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(scratch, error);
        fs::remove_all(shortcutFolder, error);
        fs::remove_all(R"(C:\Program Files\Zarvok)", error);
        fs::remove_all(R"(C:\Zarvok)", error);
        fs::remove(R"(C:\zarvokremove.bat)", error);
        // The accented path goes to the ANSI calls as the bytes it consists of.
        for (const char* path : {accentedCopy, R"(C:\zarvokremove.bat)"}) {
            SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(path);
        }
        // The inner folder goes first: RemoveDirectoryA removes only empty folders.
        for (const char* folder : {accentedFolder, accentedBase})
            RemoveDirectoryA(folder);
    }

    // Installs the downloaded file into the folder that `browse` picks in the
    // folder browser, or into the proposed folder without one; answers the
    // closing question with `answer`.
    AfterInstall install(DialogScript::Step browse, int answer = IDNO)
    {
        std::deque<DialogScript::Step> steps;
        // With a folder to pick there are four steps: the dialog, the browser, the dialog again
        // and the closing question. An empty `browse` leaves the last two.
        if (browse) {
            steps.push_back([&](HWND dialog) {
                shownFolders.push_back(itemText(dialog, IDC_INSTALL_FOLDER));
                press(dialog, IDC_CHANGE_FOLDER);
            });
            steps.push_back(std::move(browse));
        }
        steps.push_back([&](HWND dialog) {
            shownFolders.push_back(itemText(dialog, IDC_INSTALL_FOLDER));
            press(dialog, IDOK);
        });
        steps.push_back([&, answer](HWND box) {
            // 0xFFFF is the id of the text in a system message box.
            question = itemText(box, 0xFFFF);
            press(box, answer);
        });
        // Must be in place before the installer opens its first window. Its steps write to the
        // fixture's fields, which outlive this call.
        DialogScript script(std::move(steps));
        win32::Win32Setup setup(downloaded());
        win32::ModalStack stack;
        win32::Win32SetupView view(stack);
        const AfterInstall after = runInstaller(setup, view);
        EXPECT_TRUE(script.finished());
        return after;
    }

    // What the folder line showed at each visit to the dialog: the proposal first, then the picked
    // folder. A second install in the same test adds to it.
    std::vector<std::string> shownFolders;
    // The closing question of the latest install.
    std::string question;
};

} // namespace

TEST_F(SetupFixture, AnInstallIntoAPickedDriveRootMakesExactlyTheCopyShortcutEntryAndKey)
{
    EXPECT_EQ(install(
                  [](HWND browser) {
                      chooseDriveInBrowser(browser);
                      press(browser, IDOK);
                  },
                  IDYES),
              AfterInstall::Play);
    const std::string folder = R"(C:\Zarvok\)";
    const std::string copy = folder + "zarvok.exe";
    // The picked folder is a base: choosing the drive's root gives "C:\Zarvok\", not the root
    // itself.
    EXPECT_EQ(shownFolders, (std::vector<std::string>{R"(C:\Program Files\Zarvok\)", folder}));
    EXPECT_EQ(question, "Done! Pretty damn fast, huh?\r\n\r\nDo you want to play it now?");

    EXPECT_EQ(namesIn(folder), std::set<std::string>{"zarvok.exe"});
    // The download is read-only, the copy must not be.
    EXPECT_EQ(GetFileAttributesA(copy.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(namesIn(shortcutFolder), std::set<std::string>{"Zarvok.lnk"});
    const Link link = readShortcut(shortcut);
    // The shell may spell the target differently, so the paths are compared as paths and not
    // letter by letter.
    EXPECT_TRUE(isSamePath(link.target, copy)) << link.target;
    EXPECT_EQ(link.description, "Zarvok");
    EXPECT_EQ(valueOf(HKEY_LOCAL_MACHINE, entryKey, "DisplayName"), "Zarvok");
    // The quotes keep the path in one piece when it contains a blank, and "remove" is the argument
    // that starts the uninstaller.
    EXPECT_EQ(valueOf(HKEY_LOCAL_MACHINE, entryKey, "UninstallString"), "\"" + copy + "\" remove");
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, settingsKey().c_str()));

    // The same program counts as installed or not by its own path: the recorded copy does, the
    // download does not.
    EXPECT_TRUE(isInstalled(win32::Win32Setup(copy)));
    EXPECT_FALSE(isInstalled(win32::Win32Setup(downloaded())));
}

TEST_F(SetupFixture, TheInstalledCopyIsKnownWithAndWithoutQuotes)
{
    const std::string copy = R"(C:\Program Files\Zarvok\zarvok.exe)";
    // The second case has a blank inside an unquoted path, so the command cannot just be cut at
    // its first blank. The third differs in case alone, the last in its folder.
    const std::pair<std::string, bool> cases[] = {
        {"\"" + copy + "\" remove", true},
        {copy + " remove", true},
        {R"("C:\PROGRAM FILES\ZARVOK\ZARVOK.EXE" remove)", true},
        {R"("C:\Games\Zarvok\zarvok.exe" remove)", false},
    };
    for (const auto& [command, installed] : cases) {
        HKEY key = nullptr;
        // From the second round on this opens the key made in the first, and the value below is
        // written over.
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, entryKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        // A string value is stored with its ending NUL, hence the one byte more.
        RegSetValueExA(key, "UninstallString", 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                       static_cast<DWORD>(command.size() + 1));
        RegCloseKey(key);
        EXPECT_EQ(isInstalled(win32::Win32Setup(copy)), installed) << command;
    }
}

TEST_F(SetupFixture, ASecondInstallKeepsTheHighScores)
{
    install({});
    // Put there between the installs, as a game would leave it. The second install finds the key
    // present and must keep what it holds.
    ASSERT_TRUE(win32::RegistryKey::open(HKEY_CURRENT_USER, settingsKey().c_str(), KEY_WRITE)->writeString("hs0", "a code"));
    install({});
    EXPECT_EQ(valueOf(HKEY_CURRENT_USER, settingsKey().c_str(), "hs0"), "a code");
    EXPECT_EQ(namesIn(R"(C:\Program Files\Zarvok)"), std::set<std::string>{"zarvok.exe"});
}

TEST_F(SetupFixture, AnsweringNoToTheUninstallerChangesNothing)
{
    install({});
    const std::string copy = R"(C:\Program Files\Zarvok\zarvok.exe)";
    // The question is the one window to answer; a further one would find no step.
    DialogScript script({[](HWND box) { press(box, IDNO); }});
    win32::Win32Setup setup(copy);
    win32::ModalStack stack;
    win32::Win32SetupView view(stack);
    runUninstaller(setup, view);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_TRUE(fs::exists(shortcut));
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, entryKey));
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, settingsKey().c_str()));
}

namespace {

// The real program in a process of its own, answered through its windows the
// way a player's clicks answer them.
class ProgramRun {
public:
    ProgramRun(const std::string& program, const std::string& arguments)
    {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        // The line is a string of its own because CreateProcessA needs a buffer that it may write
        // to. The quotes keep a path with blanks together.
        std::string line = "\"" + program + "\" " + arguments;
        started_ = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, "C:\\", &startup,
                                  &process_) != FALSE;
    }
    // Not copyable, so the two process handles are closed once.
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;
    ~ProgramRun()
    {
        if (!started_)
            return;
        // Waiting for 0 ms just asks whether the process still runs. A test that failed halfway
        // thus leaves no program behind to hold its files.
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(process_.hProcess, 2);
        CloseHandle(process_.hProcess);
        CloseHandle(process_.hThread);
    }

    bool started() const { return started_; }

    // The first visible dialog of this process captioned `caption` for which
    // `wanted` holds, within ten seconds; none when it never comes.
    HWND waitForDialog(const char* caption, const std::function<bool(HWND)>& wanted) const
    {
        // Carries the search through EnumWindows, whose callback has to be a plain function and
        // gets a single parameter.
        struct Search {
            DWORD process;
            const char* caption;
            const std::function<bool(HWND)>* wanted;
            HWND found;
        };
        // 200 rounds of 50 ms make the ten seconds, with a fresh look at the windows in each.
        for (int tries = 0; tries < 200; ++tries) {
            Search search{process_.dwProcessId, caption, &wanted, nullptr};
            EnumWindows(
                [](HWND window, LPARAM data) {
                    auto& search = *reinterpret_cast<Search*>(data);
                    DWORD process = 0;
                    GetWindowThreadProcessId(window, &process);
                    char name[16] = {};
                    GetClassNameA(window, name, sizeof name);
                    // "#32770" is the system's class for dialogs and message boxes. The caller's
                    // test comes last, so it sees only visible dialogs of this process with the
                    // right caption.
                    if (process == search.process && std::string(name) == "#32770" && IsWindowVisible(window) &&
                        windowText(window) == search.caption && (*search.wanted)(window)) {
                        search.found = window;
                        // FALSE stops the enumeration at the first match.
                        return FALSE;
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&search));
            if (search.found)
                return search.found;
            Sleep(50);
        }
        return nullptr;
    }

    // Presses `button` in the program's dialog captioned `caption` once it
    // shows `text` (any text when empty); false when it never comes.
    bool answer(const char* caption, const std::string& text, int button) const
    {
        // Several of the program's windows share a caption, so the message text tells them apart.
        // It is looked for as a part, not as the whole.
        const HWND dialog = waitForDialog(caption, [&](HWND window) {
            return text.empty() || windowText(GetDlgItem(window, 0xFFFF)).find(text) != std::string::npos;
        });
        // Posted, not sent: a sent message would hold this thread until the program has dealt with
        // the button, which can include showing its next dialog.
        if (dialog)
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        return dialog != nullptr;
    }

    // Presses a key on the control that has the focus in the program's
    // window, the way the keyboard does.
    void typeKey(HWND window, WORD key) const
    {
        GUITHREADINFO thread{};
        thread.cbSize = sizeof thread;
        // GetFocus would tell nothing here, as it knows only the calling thread's focus.
        GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
        const HWND target = thread.hwndFocus ? thread.hwndFocus : window;
        // The scan code belongs in bits 16 to 23 of the message's parameter; the 1 added below is
        // the repeat count.
        const auto scanCode = static_cast<LPARAM>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16;
        PostMessageA(target, WM_KEYDOWN, key, scanCode | 1);
        // The two top bits say that the key was down and is now being released.
        PostMessageA(target, WM_KEYUP, key, scanCode | 1 | 0xC0000000);
    }

    void stop() const
    {
        TerminateProcess(process_.hProcess, 2);
        // Ending a process is not immediate; after this wait its program file is no longer in use.
        WaitForSingleObject(process_.hProcess, 10000);
    }

    // Waits for up to ten seconds, so a test can ask this right after its last answer.
    bool ended() const { return WaitForSingleObject(process_.hProcess, 10000) == WAIT_OBJECT_0; }

private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

std::string builtProgram()
{
    // Expects the program next to the test's own executable.
    return fs::path(win32::runningProgramPath()).replace_filename("zarvok.exe").string();
}

// Whether a file or folder is there; paths in the ANSI code page.
bool exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool vanishes(const std::vector<std::string>& paths)
{
    // 300 rounds of 100 ms give the removal 30 seconds. The paths must all be missing in the same
    // round.
    for (int tries = 0; tries < 300; ++tries) {
        if (std::none_of(paths.begin(), paths.end(), [](const std::string& path) { return exists(path); }))
            return true;
        Sleep(100);
    }
    return false;
}

} // namespace

TEST_F(SetupFixture, TheDownloadedProgramInstallsAndTheInstalledCopyRemovesEverything)
{
    SetFileAttributesA(downloaded().c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(CopyFileA(builtProgram().c_str(), downloaded().c_str(), FALSE)) << builtProgram();
    const std::string folder = R"(C:\Program Files\Zarvok)";
    const std::string copy = folder + R"(\zarvok.exe)";
    {
        // "remove" means nothing to a file that is not installed.
        const ProgramRun run(downloaded(), "remove");
        ASSERT_TRUE(run.started());
        // The caption is enough to know this dialog, so no text is asked for.
        EXPECT_TRUE(run.answer("Zarvok Installation", "", IDOK));
        EXPECT_TRUE(run.answer("Zarvok", "Do you want to play it now?", IDNO));
        ASSERT_TRUE(run.ended());
    }
    // Without an installed copy the second half would mean nothing, so the test stops here.
    ASSERT_TRUE(fs::exists(copy));
    ASSERT_TRUE(fs::exists(shortcut));
    ASSERT_TRUE(keyExists(HKEY_LOCAL_MACHINE, entryKey));
    {
        // Written in capitals to show that the argument's case does not matter.
        const ProgramRun run(copy, "REMOVE");
        EXPECT_TRUE(run.answer("Zarvok", "Are you sure that you wish to uninstall Zarvok?", IDYES));
        EXPECT_TRUE(run.answer("Zarvok", "Done!", IDOK));
        ASSERT_TRUE(run.ended());
    }
    // The entries and the shortcut are gone by the time the program ends. The files are waited for
    // below, because a running program cannot delete its own file.
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, entryKey));
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, settingsKey().c_str()));
    EXPECT_FALSE(fs::exists(shortcut));
    EXPECT_FALSE(fs::exists(shortcutFolder));
    EXPECT_TRUE(vanishes({copy, folder, R"(C:\zarvokremove.bat)"}));
}

TEST_F(SetupFixture, TheInstallationDialogIsItsTemplateAndCancelOrItsCloseBoxLeaveNothing)
{
    // Controls that the program does not address have the id -1.
    const std::vector<TemplateItem> controls = {
        {-1, "Button", "", {4, 0, 224, 68}},
        {-1, "Static", "This program will install ZARVOK here:", {8, 8, 200, 8}},
        {IDC_INSTALL_FOLDER, "Static", R"(C:\Program Files\Zarvok\)", {8, 20, 200, 8}},
        {-1, "Static",
         "If you're cool with that, go ahead and click on install. Otherwise you may click on Change Folder. Or, if "
         "you want to be a complete pansy baby, you can click on Cancel.",
         {8, 36, 196, 28}},
        {IDC_CHANGE_FOLDER, "Button", "Change &Folder...", {52, 72, 64, 16}},
        {IDOK, "Button", "&Install", {120, 72, 52, 16}},
        {IDCANCEL, "Button", "Cancel", {176, 72, 52, 16}},
    };
    const std::pair<const char*, DialogScript::Step> ways[] = {
        {"Cancel", [](HWND dialog) { press(dialog, IDCANCEL); }},
        {"close box", [](HWND dialog) { SendMessageA(dialog, WM_CLOSE, 0, 0); }},
    };
    // There is no cleaning between the two rounds, so whatever the first left behind would still
    // be there in the second.
    for (const auto& [way, close] : ways) {
        DialogScript script({[&](HWND dialog) {
            expectTemplate(dialog, "Zarvok Installation", {232, 93}, controls);
            close(dialog);
        }});
        win32::Win32Setup setup(downloaded());
        win32::ModalStack stack;
        win32::Win32SetupView view(stack);
        EXPECT_EQ(runInstaller(setup, view), AfterInstall::Exit) << way;
        EXPECT_TRUE(script.finished()) << way;
        EXPECT_FALSE(fs::exists(R"(C:\Program Files\Zarvok)")) << way;
        EXPECT_FALSE(fs::exists(shortcutFolder)) << way;
        EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, entryKey)) << way;
        // An entry must not appear under the user's root either.
        EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, entryKey)) << way;
        EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, settingsKey())) << way;
    }
}

TEST_F(SetupFixture, TheFolderLineShowsTheEndOfALongPathWithAnEllipsisInItsMiddle)
{
    std::string shown;
    int shownWidth = 0;
    int lineWidth = 0;
    // The line is read and measured within the step, while its window exists; the checks follow
    // after the dialog has closed.
    DialogScript script({[&](HWND dialog) {
        const HWND line = GetDlgItem(dialog, IDC_INSTALL_FOLDER);
        shown = windowText(line);
        const HDC dc = GetDC(line);
        // A fresh context has the system font selected. The width is right only with the line's
        // own font.
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(line, WM_GETFONT, 0, 0)));
        SIZE size{};
        GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(line, dc);
        RECT client{};
        GetClientRect(line, &client);
        shownWidth = size.cx;
        lineWidth = client.right;
        press(dialog, IDCANCEL);
    }});
    InstallChoice choice(R"(C:\windows)");
    choice.chooseBase(R"(C:\Games and Other Fun Stuff\Classic Trading Games\Old Ones)");
    win32::ModalStack stack;
    win32::runInstallDialog(stack, choice);
    EXPECT_TRUE(script.finished());
    // Looking backwards from position 0 can match only at the very start, so 0 means that the text
    // begins with this.
    EXPECT_EQ(shown.rfind(R"(C:\...\)", 0), 0u) << shown;
    const std::string end = R"(\Old Ones\Zarvok\)";
    // The smaller of the two sizes keeps the start from going below zero when the text is shorter
    // than the expected end.
    EXPECT_EQ(shown.substr(shown.size() - std::min(shown.size(), end.size())), end) << shown;
    EXPECT_LE(shownWidth, lineWidth) << shown;
}

TEST_F(SetupFixture, AFolderWithAnAccentInstallsAndItsRemovalLeavesNothing)
{
    SetFileAttributesA(downloaded().c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(CopyFileA(builtProgram().c_str(), downloaded().c_str(), FALSE)) << builtProgram();
    // The folder must exist before the browser opens, or there would be nothing to pick.
    ASSERT_TRUE(CreateDirectoryA(accentedBase, nullptr));
    install([](HWND browser) {
        // Leaves out the "C:\", as the tree shows the bare folder name.
        EXPECT_TRUE(chooseOnDriveInBrowser(browser, std::string(accentedBase).substr(3)))
            << "the browser shows '" << selectedFolderName(browser) << "'";
        press(browser, IDOK);
    });
    // Stops the test before the second element is read from a list that may be shorter.
    ASSERT_EQ(shownFolders.size(), 2u);
    EXPECT_EQ(shownFolders[1], std::string(accentedFolder) + "\\");
    ASSERT_TRUE(exists(accentedCopy));
    {
        const ProgramRun run(accentedCopy, "remove");
        EXPECT_TRUE(run.answer("Zarvok", "Are you sure that you wish to uninstall Zarvok?", IDYES));
        EXPECT_TRUE(run.answer("Zarvok", "Done!", IDOK));
        ASSERT_TRUE(run.ended());
    }
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, entryKey));
    EXPECT_FALSE(fs::exists(shortcut));
    // This is where the accent counts: a path written for the wrong code page would name another
    // folder and leave this one standing.
    EXPECT_TRUE(vanishes({accentedCopy, accentedFolder, R"(C:\zarvokremove.bat)"}));
    // The player's own folder was there before the install, so the removal must not take it along.
    EXPECT_TRUE(exists(accentedBase));
}

TEST_F(SetupFixture, YesAfterInstallingPlaysInTheSameProcessAndEnterOnTheSplashOpensTheMainWindow)
{
    SetFileAttributesA(downloaded().c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(CopyFileA(builtProgram().c_str(), downloaded().c_str(), FALSE)) << builtProgram();
    const ProgramRun run(downloaded(), "");
    ASSERT_TRUE(run.started());
    EXPECT_TRUE(run.answer("Zarvok Installation", "", IDOK));
    EXPECT_TRUE(run.answer("Zarvok", "Do you want to play it now?", IDYES));
    // The message box, the splash and the main window share the caption "Zarvok", so a control
    // that just one of them has identifies it.
    const HWND splash = run.waitForDialog("Zarvok", [](HWND window) { return GetDlgItem(window, IDC_WARNING); });
    ASSERT_NE(splash, nullptr);
    run.typeKey(splash, VK_RETURN);
    // The search accepts windows of the started process only, so finding this one shows that no
    // second process was needed.
    EXPECT_NE(run.waitForDialog("Zarvok", [](HWND window) { return GetDlgItem(window, IDC_TOMORROW); }), nullptr);
    // The game would otherwise stay open, as nothing closes its main window.
    run.stop();
}

TEST_F(SetupFixture, UninstallingWhileTheGameRunsWaitsUntilItIsClosed)
{
    SetFileAttributesA(downloaded().c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(CopyFileA(builtProgram().c_str(), downloaded().c_str(), FALSE)) << builtProgram();
    install({});
    const std::string folder = R"(C:\Program Files\Zarvok)";
    const std::string copy = folder + R"(\zarvok.exe)";
    const ProgramRun game(copy, "");
    // With the splash up, the game is certain to be running before the uninstaller looks for it.
    ASSERT_NE(game.waitForDialog("Zarvok", [](HWND window) { return GetDlgItem(window, IDC_WARNING); }), nullptr);
    // The answer depends on the path: the installed copy is running, the download is not.
    EXPECT_TRUE(win32::Win32Setup(copy).runsElsewhere(copy));
    EXPECT_FALSE(win32::Win32Setup(downloaded()).runsElsewhere(downloaded()));
    const std::string stillRunning = "Zarvok is still running. Please close it first.";
    {
        const ProgramRun run(copy, "remove");
        EXPECT_TRUE(run.answer("Zarvok", "Are you sure that you wish to uninstall Zarvok?", IDYES));
        EXPECT_TRUE(run.answer("Zarvok", stillRunning, IDNO));
        ASSERT_TRUE(run.ended());
    }
    // Answering No must leave the installation whole, even though the removal itself had been
    // confirmed.
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, entryKey));
    EXPECT_TRUE(fs::exists(shortcut));
    EXPECT_FALSE(fs::exists(R"(C:\zarvokremove.bat)"));
    {
        const ProgramRun run(copy, "remove");
        EXPECT_TRUE(run.answer("Zarvok", "Are you sure that you wish to uninstall Zarvok?", IDYES));
        // Waits without pressing, unlike answer(), because the game has to be closed between the
        // question and the Yes.
        const HWND asked = run.waitForDialog("Zarvok", [&](HWND window) {
            return windowText(GetDlgItem(window, 0xFFFF)).find(stillRunning) != std::string::npos;
        });
        ASSERT_NE(asked, nullptr);
        // Returns after the game's process has ended, so the uninstaller finds the copy free when
        // it looks again.
        game.stop();
        PostMessageA(asked, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
        EXPECT_TRUE(run.answer("Zarvok", "Done!", IDOK));
        ASSERT_TRUE(run.ended());
    }
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, entryKey));
    EXPECT_TRUE(vanishes({copy, folder, R"(C:\zarvokremove.bat)"}));
}

} // namespace zarvok::test
