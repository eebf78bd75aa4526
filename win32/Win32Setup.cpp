/*
 * Carries out the steps of installing and uninstalling with direct Windows calls: folders, files,
 * a shortcut, registry keys, and a hidden process at the end. Failures come back as false, an
 * empty optional or an empty string, and no step undoes an earlier one. The registry methods open
 * the parent or key for each call and let RegistryKey close it.
 */
#include "win32/Win32Setup.h"

#include "win32/Handles.h"
#include "win32/RegistryKey.h"

#include <shlobj.h>
#include <tlhelp32.h>
#include <wrl/client.h>

#include <vector>

namespace zarvok::win32 {

namespace {

HKEY rootOf(Hive hive)
{
    return hive == Hive::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

// Judges the length returned by a path call: 0 means failure, and MAX_PATH or more means the path
// was cut off or did not fit. A path of 259 characters is the longest accepted, as the buffer of
// 260 also holds the NUL.
std::optional<std::string> pathFrom(DWORD length, const char* buffer)
{
    if (length == 0 || length >= MAX_PATH)
        return std::nullopt;
    return std::string(buffer, length);
}

} // namespace

std::string runningProgramPath()
{
    char path[MAX_PATH] = {};
    return pathFrom(GetModuleFileNameA(nullptr, path, MAX_PATH), path).value_or("");
}

std::string Win32Setup::windowsFolder() const
{
    char path[MAX_PATH] = {};
    return pathFrom(GetWindowsDirectoryA(path, MAX_PATH), path).value_or("");
}

std::optional<std::string> Win32Setup::startMenuPrograms() const
{
    char path[MAX_PATH] = {};
    // The last argument is FALSE, so a missing folder is not created.
    if (!SHGetSpecialFolderPathA(nullptr, path, CSIDL_PROGRAMS, FALSE))
        return std::nullopt;
    return std::string(path);
}

std::optional<std::string> Win32Setup::temporaryFolder() const
{
    char path[MAX_PATH] = {};
    return pathFrom(GetTempPathA(MAX_PATH, path), path);
}

FolderMade Win32Setup::createFolder(const std::string& path)
{
    if (CreateDirectoryA(path.c_str(), nullptr))
        return FolderMade::Created;
    // The error must be read straight after the failed call, before another call can replace it.
    return GetLastError() == ERROR_ALREADY_EXISTS ? FolderMade::AlreadyThere : FolderMade::Failed;
}

bool Win32Setup::removeFolder(const std::string& path)
{
    // Windows removes only an empty folder, so the contents must be deleted first.
    return RemoveDirectoryA(path.c_str()) != FALSE;
}

bool Win32Setup::copyFile(const std::string& from, const std::string& to)
{
    // FALSE lets the copy replace an existing file. A read-only target still makes it fail, which
    // is what clearReadOnly is there to prevent.
    return CopyFileA(from.c_str(), to.c_str(), FALSE) != FALSE;
}

void Win32Setup::clearReadOnly(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // The failure value has every bit set, so without the first test a missing file would look
    // read-only.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
}

bool Win32Setup::deleteFile(const std::string& path)
{
    return DeleteFileA(path.c_str()) != FALSE;
}

bool Win32Setup::writeFile(const std::string& path, std::string_view bytes)
{
    // Replaces an existing file, and shares it with nobody while it is open.
    const KernelHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.valid())
        return false;
    DWORD written = 0;
    // A short write counts as failure; the partial file is left behind.
    return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

bool Win32Setup::createShortcut(const std::string& target, const std::string& description,
                                const std::string& linkFile)
{
    // COM must already be initialised on the calling thread, or the creation fails.
    Microsoft::WRL::ComPtr<IShellLinkA> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(link.GetAddressOf()))))
        return false;
    Microsoft::WRL::ComPtr<IPersistFile> file;
    if (FAILED(link.As(&file)))
        return false;
    link->SetPath(target.c_str());
    link->SetDescription(description.c_str());
    // Length -1 means up to and including the NUL, so the count covers it and `wide` needs no
    // extra place.
    const int length = MultiByteToWideChar(CP_ACP, 0, linkFile.c_str(), -1, nullptr, 0);
    if (length <= 0)
        return false;
    std::vector<wchar_t> wide(static_cast<std::size_t>(length));
    MultiByteToWideChar(CP_ACP, 0, linkFile.c_str(), -1, wide.data(), length);
    return SUCCEEDED(file->Save(wide.data(), TRUE));
}

// Converts a path from the ANSI to the OEM code page, by way of UTF-16, and gives nothing unless
// every character survives exactly. A Cyrillic letter with OEM code page 437, for example, has no
// counterpart there, so `defaulted` is set and the result is empty.
std::optional<std::string> Win32Setup::inBatchCodePage(const std::string& path) const
{
    // The conversion treats a length of 0 as an error, so an empty path is answered here.
    if (path.empty())
        return path;
    const auto size = static_cast<int>(path.size());
    const int wideLength = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, path.data(), size, nullptr, 0);
    if (wideLength <= 0)
        return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, path.data(), size, wide.data(), wideLength);
    // A UTF-8 console code page holds every path but refuses best-fit flags
    // and a default character: asking for them fails every conversion.
    const bool utf8 = GetOEMCP() == CP_UTF8;
    // For UTF-8 invalid characters make the call fail; otherwise best-fit is off, so a letter is
    // not quietly swapped for a similar one, which would name a different file.
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL defaulted = FALSE;
    BOOL* const usedDefault = utf8 ? nullptr : &defaulted;
    const int length =
        WideCharToMultiByte(CP_OEMCP, flags, wide.data(), wideLength, nullptr, 0, nullptr, usedDefault);
    // The sizing call already reports a substituted character, so most refusals end here.
    if (length <= 0 || defaulted)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_OEMCP, flags, wide.data(), wideLength, text.data(), length, nullptr, usedDefault);
    return defaulted ? std::nullopt : std::optional<std::string>(text);
}

// Looks for another process whose image path equals `path`, ignoring case. The comparison is
// textual, so a short name or another spelling of the same file does not match.
bool Win32Setup::runsElsewhere(const std::string& path) const
{
    const KernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.valid())
        return false;
    PROCESSENTRY32 entry{};
    // Process32First fails unless the size is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry)) {
        // This program may itself be running from `path`, and must not count.
        if (entry.th32ProcessID == GetCurrentProcessId())
            continue;
        const KernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
        // A process that cannot be opened is passed over, as if it ran something else.
        if (!process.valid())
            continue;
        char image[MAX_PATH] = {};
        DWORD length = MAX_PATH;
        if (QueryFullProcessImageNameA(process.get(), 0, image, &length) && lstrcmpiA(image, path.c_str()) == 0)
            return true;
    }
    return false;
}

std::optional<std::string> Win32Setup::readString(Hive hive, const std::string& key, const std::string& name) const
{
    const auto opened = RegistryKey::open(rootOf(hive), key.c_str(), KEY_READ);
    return opened ? opened->readString(name.c_str()) : std::nullopt;
}

bool Win32Setup::createKey(Hive hive, const std::string& parent, const std::string& name)
{
    const auto opened = RegistryKey::open(rootOf(hive), parent.c_str(), KEY_WRITE);
    // The parent has to exist already; an existing subkey is opened and also counts as success.
    return opened && RegistryKey::create(opened->handle(), name.c_str()).has_value();
}

bool Win32Setup::writeString(Hive hive, const std::string& key, const std::string& name, const std::string& value)
{
    const auto opened = RegistryKey::open(rootOf(hive), key.c_str(), KEY_WRITE);
    return opened && opened->writeString(name.c_str(), value);
}

bool Win32Setup::deleteKey(Hive hive, const std::string& parent, const std::string& name)
{
    const auto opened = RegistryKey::open(rootOf(hive), parent.c_str(), KEY_WRITE);
    // RegDeleteKeyA refuses a key that still has subkeys, so these must be deleted first.
    return opened && RegDeleteKeyA(opened->handle(), name.c_str()) == ERROR_SUCCESS;
}

bool Win32Setup::startHidden(const std::string& commandLine, const std::string& folder)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process{};
    // CreateProcessA takes a non-const command line, hence a copy with its own NUL.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    // Started suspended, so that not one instruction runs before the priorities below are set.
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED | IDLE_PRIORITY_CLASS, nullptr,
                        folder.c_str(), &startup, &process))
        return false;
    const KernelHandle processHandle(process.hProcess);
    const KernelHandle thread(process.hThread);
    // The batch runs only when nothing else wants the processor, so this
    // program ends first.
    SetThreadPriority(thread.get(), THREAD_PRIORITY_IDLE);
    // This program's raised priority is never put back, so this call belongs right before it
    // exits.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
    SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS);
    ResumeThread(thread.get());
    return true;
}

} // namespace zarvok::win32
