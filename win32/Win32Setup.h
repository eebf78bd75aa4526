/*
 * Declares the Windows side of setup. The object holds nothing but the program's path, so the
 * methods share no other state and the caller decides their order: a folder before the files in
 * it, a parent key before its subkey.
 */
#pragma once

#include "ports/SetupPort.h"

#include <string>
#include <utility>

namespace zarvok::win32 {

// The full path of the running executable.
std::string runningProgramPath();

// Setup's calls carried out by Windows itself. `program` is the file that
// the installer copies and the uninstaller deletes: the running one, except
// in tests.
class Win32Setup : public SetupPort {
public:
    explicit Win32Setup(std::string program) : program_(std::move(program)) {}

    std::string programPath() const override { return program_; }
    std::string windowsFolder() const override;
    std::optional<std::string> startMenuPrograms() const override;
    std::optional<std::string> temporaryFolder() const override;

    // A plain file of that name also gives AlreadyThere.
    FolderMade createFolder(const std::string& path) override;
    bool removeFolder(const std::string& path) override;
    bool copyFile(const std::string& from, const std::string& to) override;
    void clearReadOnly(const std::string& path) override;
    bool deleteFile(const std::string& path) override;
    bool writeFile(const std::string& path, std::string_view bytes) override;
    // Needs COM initialised by the caller; an existing link file is overwritten.
    bool createShortcut(const std::string& target, const std::string& description,
                        const std::string& linkFile) override;
    // Nothing when a character has no exact counterpart in the OEM code page.
    std::optional<std::string> inBatchCodePage(const std::string& path) const override;

    std::optional<std::string> readString(Hive hive, const std::string& key, const std::string& name) const override;
    bool createKey(Hive hive, const std::string& parent, const std::string& name) override;
    bool writeString(Hive hive, const std::string& key, const std::string& name, const std::string& value) override;
    bool deleteKey(Hive hive, const std::string& parent, const std::string& name) override;

    // False also when the process list cannot be read, so it does not prove that the file is
    // unused.
    bool runsElsewhere(const std::string& path) const override;
    // True means that the process was started, not that it has finished or succeeded.
    bool startHidden(const std::string& commandLine, const std::string& folder) override;

private:
    std::string program_;
};

} // namespace zarvok::win32
