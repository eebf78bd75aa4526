#include "app/Win32SetupView.h"
#include "ports/ProductNames.h"
#include "resource.h"
#include "setup/InstalledPath.h"
#include "setup/Installer.h"
#include "setup/StartMode.h"
#include "setup/Uninstaller.h"
#include "win/DialogScript.h"
#include "win32/RegistryKey.h"
#include "win32/Win32Setup.h"

#include <gtest/gtest.h>
#include <commctrl.h>
#include <shlobj.h>
#include <wrl/client.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

namespace zarvok::test {

namespace {

namespace fs = std::filesystem;

const std::string entryKey = R"(Software\Microsoft\Windows\CurrentVersion\Uninstall\Zarvok)";
const std::string uninstallRootKey = R"(Software\Microsoft\Windows\CurrentVersion\Uninstall)";
const std::string scratch = R"(C:\zarvok-setup-tests)";

std::string startMenuPrograms()
{
    char path[MAX_PATH] = {};
    SHGetSpecialFolderPathA(nullptr, path, CSIDL_PROGRAMS, FALSE);
    return path;
}

const std::string shortcutFolder = startMenuPrograms() + R"(\Zarvok)";
const std::string shortcut = shortcutFolder + R"(\Zarvok.lnk)";

std::set<std::string> namesIn(const std::string& folder)
{
    std::set<std::string> names;
    std::error_code error;
    for (const auto& item : fs::directory_iterator(folder, error))
        names.insert(item.path().filename().string());
    return names;
}

std::optional<std::string> valueOf(HKEY root, const std::string& key, const char* name)
{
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
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(link.GetAddressOf()))) ||
        FAILED(link.As(&persist)))
        return read;
    const std::wstring wide(file.begin(), file.end());
    if (FAILED(persist->Load(wide.c_str(), STGM_READ)))
        return read;
    char text[MAX_PATH] = {};
    link->GetPath(text, MAX_PATH, nullptr, 0);
    read.target = text;
    link->GetDescription(text, MAX_PATH);
    read.description = text;
    return read;
}

// The text of the folder browser's selected tree item.
std::string selectedFolderName(HWND browser)
{
    HWND tree = FindWindowExA(browser, nullptr, WC_TREEVIEWA, nullptr);
    const auto item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    char text[MAX_PATH] = {};
    TVITEMA shown{};
    shown.mask = TVIF_TEXT;
    shown.hItem = item;
    shown.pszText = text;
    shown.cchTextMax = sizeof text;
    if (!item || !SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&shown)))
        return {};
    return text;
}

// Pumps the thread's messages until the browser's selected item is `name`,
// for two seconds at most.
bool waitForSelection(HWND browser, const std::string& name)
{
    for (int tries = 0; tries < 200; ++tries) {
        if (selectedFolderName(browser) == name)
            return true;
        MSG message;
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
void chooseDriveInBrowser(HWND browser)
{
    EXPECT_TRUE(waitForSelection(browser, "Program Files"));
    const HWND tree = FindWindowExA(browser, nullptr, WC_TREEVIEWA, nullptr);
    const auto selected = SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0);
    const auto drive = SendMessageA(tree, TVM_GETNEXTITEM, TVGN_PARENT, selected);
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, drive);
}

// Every test starts and ends on a machine without Zarvok: no entries, no
// per-user key, no shortcut and no scratch folder.
struct SetupFixture : ::testing::Test {
    SetupFixture()
    {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        cleanUp();
        fs::create_directories(scratch + R"(\download)");
        // A downloaded file keeps the read-only mark it came with.
        const std::string program = downloaded();
        HANDLE file = CreateFileA(program.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
        DWORD written = 0;
        WriteFile(file, "MZ program", 10, &written, nullptr);
        CloseHandle(file);
        SetFileAttributesA(program.c_str(), FILE_ATTRIBUTE_READONLY);
    }
    ~SetupFixture() override
    {
        cleanUp();
        CoUninitialize();
    }

    static std::string downloaded() { return scratch + R"(\download\zarvok.exe)"; }

    static void cleanUp()
    {
        for (const HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
            if (const auto parent = win32::RegistryKey::open(root, uninstallRootKey.c_str(), KEY_WRITE))
                RegDeleteKeyA(parent->handle(), "Zarvok");
        }
        RegDeleteKeyA(HKEY_CURRENT_USER, settingsKey().c_str());
        std::error_code error;
        for (const auto& file : fs::recursive_directory_iterator(scratch, error))
            SetFileAttributesA(file.path().string().c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(scratch, error);
        fs::remove_all(shortcutFolder, error);
        fs::remove_all(R"(C:\Program Files\Zarvok)", error);
        fs::remove_all(R"(C:\Zarvok)", error);
        fs::remove(R"(C:\zarvokremove.bat)", error);
    }

    // Installs the downloaded file into the root of the Windows drive, picked
    // in the folder browser, or into the proposed folder; answers the closing
    // question with `answer`.
    AfterInstall install(bool pickTheDrive, int answer = IDNO)
    {
        std::deque<DialogScript::Step> steps;
        if (pickTheDrive) {
            steps.push_back([&](HWND dialog) {
                shownFolders.push_back(itemText(dialog, IDC_INSTALL_FOLDER));
                press(dialog, IDC_CHANGE_FOLDER);
            });
            steps.push_back([](HWND browser) {
                chooseDriveInBrowser(browser);
                press(browser, IDOK);
            });
        }
        steps.push_back([&](HWND dialog) {
            shownFolders.push_back(itemText(dialog, IDC_INSTALL_FOLDER));
            press(dialog, IDOK);
        });
        steps.push_back([&, answer](HWND box) {
            question = itemText(box, 0xFFFF);
            press(box, answer);
        });
        DialogScript script(std::move(steps));
        win32::Win32Setup setup(downloaded());
        win32::ModalStack stack;
        win32::Win32SetupView view(stack);
        const AfterInstall after = runInstaller(setup, view);
        EXPECT_TRUE(script.finished());
        return after;
    }

    std::vector<std::string> shownFolders;
    std::string question;
};

} // namespace

TEST_F(SetupFixture, AnInstallIntoAPickedDriveRootMakesExactlyTheCopyShortcutEntryAndKey)
{
    EXPECT_EQ(install(true, IDYES), AfterInstall::Play);
    const std::string folder = R"(C:\Zarvok\)";
    const std::string copy = folder + "zarvok.exe";
    EXPECT_EQ(shownFolders, (std::vector<std::string>{R"(C:\Program Files\Zarvok\)", folder}));
    EXPECT_EQ(question, "Done! Pretty damn fast, huh?\r\n\r\nDo you want to play it now?");

    EXPECT_EQ(namesIn(folder), std::set<std::string>{"zarvok.exe"});
    EXPECT_EQ(GetFileAttributesA(copy.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(namesIn(shortcutFolder), std::set<std::string>{"Zarvok.lnk"});
    const Link link = readShortcut(shortcut);
    EXPECT_TRUE(isSamePath(link.target, copy)) << link.target;
    EXPECT_EQ(link.description, "Zarvok");
    EXPECT_EQ(valueOf(HKEY_LOCAL_MACHINE, entryKey, "DisplayName"), "Zarvok");
    EXPECT_EQ(valueOf(HKEY_LOCAL_MACHINE, entryKey, "UninstallString"), "\"" + copy + "\" remove");
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, settingsKey().c_str()));

    EXPECT_TRUE(isInstalled(win32::Win32Setup(copy)));
    EXPECT_FALSE(isInstalled(win32::Win32Setup(downloaded())));
}

TEST_F(SetupFixture, TheInstalledCopyIsKnownWithAndWithoutQuotes)
{
    const std::string copy = R"(C:\Program Files\Zarvok\zarvok.exe)";
    const std::pair<std::string, bool> cases[] = {
        {"\"" + copy + "\" remove", true},
        {copy + " remove", true},
        {R"("C:\PROGRAM FILES\ZARVOK\ZARVOK.EXE" remove)", true},
        {R"("C:\Games\Zarvok\zarvok.exe" remove)", false},
    };
    for (const auto& [command, installed] : cases) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, entryKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, "UninstallString", 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                       static_cast<DWORD>(command.size() + 1));
        RegCloseKey(key);
        EXPECT_EQ(isInstalled(win32::Win32Setup(copy)), installed) << command;
    }
}

TEST_F(SetupFixture, ASecondInstallKeepsTheHighScores)
{
    install(false);
    ASSERT_TRUE(win32::RegistryKey::open(HKEY_CURRENT_USER, settingsKey().c_str(), KEY_WRITE)->writeString("hs0", "a code"));
    install(false);
    EXPECT_EQ(valueOf(HKEY_CURRENT_USER, settingsKey().c_str(), "hs0"), "a code");
    EXPECT_EQ(namesIn(R"(C:\Program Files\Zarvok)"), std::set<std::string>{"zarvok.exe"});
}

TEST_F(SetupFixture, AnsweringNoToTheUninstallerChangesNothing)
{
    install(false);
    const std::string copy = R"(C:\Program Files\Zarvok\zarvok.exe)";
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
        std::string line = "\"" + program + "\" " + arguments;
        started_ = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, "C:\\", &startup,
                                  &process_) != FALSE;
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;
    ~ProgramRun()
    {
        if (!started_)
            return;
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(process_.hProcess, 2);
        CloseHandle(process_.hProcess);
        CloseHandle(process_.hThread);
    }

    bool started() const { return started_; }

    // Presses `button` in the program's dialog captioned `caption` once it
    // shows `text` (any text when empty); false when it never comes.
    bool answer(const char* caption, const std::string& text, int button) const
    {
        for (int tries = 0; tries < 200; ++tries) {
            const HWND dialog = FindWindowA("#32770", caption);
            if (dialog && IsWindowVisible(dialog) &&
                (text.empty() || windowText(GetDlgItem(dialog, 0xFFFF)).find(text) != std::string::npos)) {
                PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
                return true;
            }
            Sleep(50);
        }
        return false;
    }

    bool ended() const { return WaitForSingleObject(process_.hProcess, 10000) == WAIT_OBJECT_0; }

private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

std::string builtProgram()
{
    return fs::path(win32::runningProgramPath()).replace_filename("zarvok.exe").string();
}

bool vanishes(const std::vector<std::string>& paths)
{
    for (int tries = 0; tries < 300; ++tries) {
        if (std::none_of(paths.begin(), paths.end(), [](const std::string& path) { return fs::exists(path); }))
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
        EXPECT_TRUE(run.answer("Zarvok Installation", "", IDOK));
        EXPECT_TRUE(run.answer("Zarvok", "Do you want to play it now?", IDNO));
        ASSERT_TRUE(run.ended());
    }
    ASSERT_TRUE(fs::exists(copy));
    ASSERT_TRUE(fs::exists(shortcut));
    ASSERT_TRUE(keyExists(HKEY_LOCAL_MACHINE, entryKey));
    {
        const ProgramRun run(copy, "REMOVE");
        EXPECT_TRUE(run.answer("Zarvok", "Are you sure that you wish to uninstall Zarvok?", IDYES));
        EXPECT_TRUE(run.answer("Zarvok", "Done!", IDOK));
        ASSERT_TRUE(run.ended());
    }
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, entryKey));
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, settingsKey().c_str()));
    EXPECT_FALSE(fs::exists(shortcut));
    EXPECT_FALSE(fs::exists(shortcutFolder));
    EXPECT_TRUE(vanishes({copy, folder, R"(C:\zarvokremove.bat)"}));
}

} // namespace zarvok::test
