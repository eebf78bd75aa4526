/*
 * Imitates the parts of Windows that setup code touches, with the failures it has to cope with.
 * Files, folders and registry keys are flat maps and sets of full paths, and the tree exists only
 * through the rule that a parent must be there before a child is made. Tests bring about failures
 * by adding names to the locked sets. State and journal are public, so a test can prepare a
 * machine, run the code and compare what is left.
 */
#pragma once

#include "ports/SetupPort.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zarvok::test {

// A small Windows in memory: files (with their read-only flag), folders, the
// registry and started processes. Every change that is asked for is recorded,
// in order, in `journal`, whether or not it succeeded.
class FakeSetup : public SetupPort {
public:
    struct File {
        std::string bytes;
        bool readOnly = false;
    };
    using Values = std::map<std::string, std::string>;

    FakeSetup()
    {
        // Folders are stored without a closing backslash, the root as "C:", because the parent
        // lookup yields paths of that form.
        folders = {"C:", "C:\\WINDOWS", "C:\\Program Files", "C:\\Users", "C:\\Users\\ann", "C:\\Users\\ann\\Temp",
                   "C:\\Users\\ann\\Start Menu", "C:\\Users\\ann\\Start Menu\\Programs", "C:\\Downloads"};
        // The download starts out read-only, and a copy takes that flag along.
        files[program] = {"the program", true};
        // Naming a key without assigning to it creates it empty. `createKey` needs these parents,
        // or each new key would be refused.
        keys[{Hive::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"}];
        keys[{Hive::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"}];
        keys[{Hive::LocalMachine, "Software"}];
        keys[{Hive::CurrentUser, "Software"}];
    }

    std::string programPath() const override { return program; }
    std::string windowsFolder() const override { return windows; }
    std::optional<std::string> startMenuPrograms() const override { return programs; }
    std::optional<std::string> temporaryFolder() const override { return temporary; }

    // For "C:\Program Files\Zarvok\" the closing backslash is cut and "C:\Program Files" has to
    // exist. A folder that is already there is reported as such even if it is locked. The lock
    // counts for the folder itself, so locking "C:" does not stop new folders below it.
    FolderMade createFolder(const std::string& path) override
    {
        const std::string folder = trimmed(path);
        journal.push_back("create folder " + path);
        if (folders.count(folder))
            return FolderMade::AlreadyThere;
        if (!folders.count(parentOf(folder)) || lockedFolders.count(folder))
            return FolderMade::Failed;
        folders.insert(folder);
        return FolderMade::Created;
    }
    // Refuses while a file or folder lies directly inside, as Windows does. A folder that is not
    // known also gives false, because nothing is erased.
    bool removeFolder(const std::string& path) override
    {
        const std::string folder = trimmed(path);
        journal.push_back("remove folder " + path);
        for (const auto& [file, contents] : files)
            if (parentOf(file) == folder)
                return false;
        for (const auto& other : folders)
            if (parentOf(other) == folder)
                return false;
        return folders.erase(folder) == 1;
    }
    bool copyFile(const std::string& from, const std::string& to) override
    {
        journal.push_back("copy " + from + " to " + to);
        // The source and the target's folder must exist, and a running program cannot be
        // overwritten. `lockedFiles` has an effect only here.
        if (!files.count(from) || !folders.count(parentOf(to)) || to == running || lockedFiles.count(to))
            return false;
        files[to] = files[from];
        return true;
    }
    void clearReadOnly(const std::string& path) override
    {
        journal.push_back("clear read-only " + path);
        // Without this check the index operator would create an empty file for an unknown path.
        if (files.count(path))
            files[path].readOnly = false;
    }
    bool deleteFile(const std::string& path) override
    {
        journal.push_back("delete " + path);
        // A missing, read-only or running file is refused, so a caller has to clear the flag
        // first, and the running program cannot delete itself.
        if (!files.count(path) || files[path].readOnly || path == running)
            return false;
        files.erase(path);
        return true;
    }
    // "\zarvokremove.bat" is stored as "C:\zarvokremove.bat", so locking "C:" blocks it; the
    // journal keeps the path as it was given. An existing file is replaced and is no longer
    // read-only.
    bool writeFile(const std::string& path, std::string_view bytes) override
    {
        journal.push_back("write " + path);
        if (!folders.count(parentOf(resolved(path))) || lockedFolders.count(parentOf(resolved(path))))
            return false;
        files[resolved(path)] = {std::string(bytes), false};
        return true;
    }
    bool createShortcut(const std::string& target, const std::string& description,
                        const std::string& linkFile) override
    {
        journal.push_back("shortcut " + linkFile);
        if (!folders.count(parentOf(linkFile)))
            return false;
        files[linkFile] = {"link to " + target + " described " + description, false};
        return true;
    }
    // Windows-1252 to code page 437 for ASCII and a few accented letters;
    // anything else has no place in the batch.
    std::optional<std::string> inBatchCodePage(const std::string& path) const override
    {
        static const std::map<unsigned char, char> oem = {
            {0xE9, '\x82'}, {0xE8, '\x8A'}, {0xE7, '\x87'}, {0xFC, '\x81'}, {0xC9, '\x90'}};
        std::string text;
        for (const char c : path) {
            // A plain char may be signed, and é would then be negative and pass for ASCII. As an
            // unsigned byte E9 is looked up and becomes 82, while 8C is not in the table and makes
            // the whole path fail.
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x80)
                text += c;
            else if (const auto found = oem.find(byte); found != oem.end())
                text += found->second;
            else
                return std::nullopt;
        }
        return text;
    }

    // A missing key and a missing name both give nothing, and the lookup creates neither. Reads
    // leave no line in the journal.
    std::optional<std::string> readString(Hive hive, const std::string& key, const std::string& name) const override
    {
        const auto found = keys.find({hive, key});
        if (found == keys.end() || !found->second.count(name))
            return std::nullopt;
        return found->second.at(name);
    }
    bool createKey(Hive hive, const std::string& parent, const std::string& name) override
    {
        journal.push_back(hiveName(hive) + " create key " + parent + "\\" + name);
        if (lockedHives.count(hive) || !keys.count({hive, parent}))
            return false;
        // A key that already exists keeps its values, and the call still succeeds.
        keys[{hive, parent + "\\" + name}];
        return true;
    }
    // Does not create the key: a write before `createKey` fails.
    bool writeString(Hive hive, const std::string& key, const std::string& name, const std::string& value) override
    {
        journal.push_back(hiveName(hive) + " write " + key + " " + name + " = " + value);
        if (lockedHives.count(hive) || !keys.count({hive, key}))
            return false;
        keys[{hive, key}][name] = value;
        return true;
    }
    // The values go with the key, but keys below it are entries of their own and stay. A locked
    // hive is tested first, so nothing is erased there.
    bool deleteKey(Hive hive, const std::string& parent, const std::string& name) override
    {
        journal.push_back(hiveName(hive) + " delete key " + parent + "\\" + name);
        return !lockedHives.count(hive) && keys.erase({hive, parent + "\\" + name}) == 1;
    }

    // Each positive answer uses up one check: with 2 set, the calls give true, true, false. Other
    // paths are answered with false and use up none.
    bool runsElsewhere(const std::string& path) const override
    {
        if (path != program || otherCopyChecks == 0)
            return false;
        --otherCopyChecks;
        return true;
    }

    // Nothing is executed, so after a start the program file and the batch are still there to be
    // examined.
    bool startHidden(const std::string& commandLine, const std::string& folder) override
    {
        journal.push_back("start " + commandLine + " in " + folder);
        return true;
    }

    bool hasKey(Hive hive, const std::string& key) const { return keys.count({hive, key}) == 1; }
    // The journal's lines that changed something outside the program: all but
    // the installation dialog and the plain messages that a view records there.
    std::vector<std::string> changes() const
    {
        std::vector<std::string> found;
        // Questions and information boxes are not filtered out, as only lines that begin with
        // "message " are dropped.
        for (const auto& line : journal)
            if (line != "install dialog" && line.rfind("message ", 0) != 0)
                found.push_back(line);
        return found;
    }

    std::string program = "C:\\Downloads\\zarvok.exe";
    // Kept apart from `program` because this one decides which file is in use, while `program` is
    // what the code under test is told about itself.
    std::string running = "C:\\Downloads\\zarvok.exe";
    std::string windows = "C:\\WINDOWS";
    std::optional<std::string> programs = "C:\\Users\\ann\\Start Menu\\Programs";
    std::optional<std::string> temporary = "C:\\Users\\ann\\Temp\\";
    // How many more times another copy of `program` is found running.
    mutable int otherCopyChecks = 0;
    // The drive that "\\" means.
    std::string currentDrive = "C:";

    std::set<std::string> folders;
    std::map<std::string, File> files;
    // A key is its hive and full path. Unlike in Windows, upper and lower case differ here, so a
    // test has to spell paths exactly as the code does.
    std::map<std::pair<Hive, std::string>, Values> keys;
    std::set<std::string> lockedFolders;
    std::set<std::string> lockedFiles;
    std::set<Hive> lockedHives;
    std::vector<std::string> journal;

private:
    static std::string trimmed(const std::string& path)
    {
        return !path.empty() && path.back() == '\\' ? path.substr(0, path.size() - 1) : path;
    }
    // Gives "C:" for a file in the root and an empty string for "C:" itself, which has no parent.
    static std::string parentOf(const std::string& path)
    {
        const auto slash = path.rfind('\\');
        return slash == std::string::npos ? std::string() : path.substr(0, slash);
    }
    static std::string hiveName(Hive hive) { return hive == Hive::LocalMachine ? "HKLM" : "HKCU"; }
    // Only `writeFile` uses this; the other calls look paths up exactly as given.
    std::string resolved(const std::string& path) const
    {
        return !path.empty() && path.front() == '\\' ? currentDrive + path : path;
    }
};

} // namespace zarvok::test
