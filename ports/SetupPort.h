#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zarvok {

enum class Hive { LocalMachine, CurrentUser };
enum class FolderMade { Created, AlreadyThere, Failed };

// What installing and removing the program touch: files, folders, the
// registry, the shell's folders and links, and processes. Every call reports
// failure as a value and never throws.
class SetupPort {
public:
    virtual ~SetupPort() = default;

    virtual std::string programPath() const = 0;
    virtual std::string windowsFolder() const = 0;
    virtual std::optional<std::string> startMenuPrograms() const = 0;
    virtual std::optional<std::string> temporaryFolder() const = 0;

    // Creates the last level of `path` only.
    virtual FolderMade createFolder(const std::string& path) = 0;
    // Succeeds only for an empty folder.
    virtual bool removeFolder(const std::string& path) = 0;
    // Replaces a file of that name.
    virtual bool copyFile(const std::string& from, const std::string& to) = 0;
    virtual void clearReadOnly(const std::string& path) = 0;
    virtual bool deleteFile(const std::string& path) = 0;
    // Creates or replaces `path` holding exactly `bytes`.
    virtual bool writeFile(const std::string& path, std::string_view bytes) = 0;
    virtual bool createShortcut(const std::string& target, const std::string& description,
                                const std::string& linkFile) = 0;
    // `path` as the command interpreter reads it in a batch file, in the OEM
    // code page; nothing when one of its characters has no place there.
    virtual std::optional<std::string> inBatchCodePage(const std::string& path) const = 0;

    // A string value; nothing when the key or value is missing or not a plain string.
    virtual std::optional<std::string> readString(Hive hive, const std::string& key, const std::string& name) const = 0;
    // Opens `parent` for writing and creates or opens its subkey `name`.
    virtual bool createKey(Hive hive, const std::string& parent, const std::string& name) = 0;
    virtual bool writeString(Hive hive, const std::string& key, const std::string& name, const std::string& value) = 0;
    // Opens `parent` for writing and deletes its subkey `name`.
    virtual bool deleteKey(Hive hive, const std::string& parent, const std::string& name) = 0;

    // Whether a process other than this one runs the program file at `path`.
    virtual bool runsElsewhere(const std::string& path) const = 0;
    // Starts `commandLine` in `folder` with its window hidden, at idle
    // priority, and lets it run only once this program has raised its own.
    virtual bool startHidden(const std::string& commandLine, const std::string& folder) = 0;
};

} // namespace zarvok
