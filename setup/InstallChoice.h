#pragma once

#include <string>
#include <string_view>

namespace zarvok {

// The installation dialog's choice: the folder in which the program's own
// folder is made, always ending with a backslash.
class InstallChoice {
public:
    // Proposes "Program Files" on the drive that holds Windows.
    explicit InstallChoice(std::string_view windowsFolder);

    const std::string& baseFolder() const { return baseFolder_; }
    const std::string& folderName() const { return folderName_; }
    std::string installFolder() const { return baseFolder_ + folderName_; }
    // A folder picked in the browser becomes the base.
    void chooseBase(std::string_view folder);

private:
    std::string baseFolder_;
    std::string folderName_;
};

} // namespace zarvok
