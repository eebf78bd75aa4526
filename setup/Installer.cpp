#include "setup/Installer.h"

#include "ports/SetupPort.h"
#include "ports/SetupView.h"
#include "setup/InstallChoice.h"
#include "setup/SetupNames.h"

#include <optional>
#include <string>

namespace zarvok {

namespace {

struct InstallPaths {
    std::string folder;
    std::string destination;
    // The shortcut's folder, with its closing backslash, when the Start menu is
    // known and the shortcut's path fits.
    std::optional<std::string> shortcutFolder;

    std::string shortcut() const { return *shortcutFolder + shortcutFile(); }
};

// A plain box with an OK button: how the installer reports a failure.
void tell(SetupView& view, std::string_view text)
{
    view.show(text, BoxButtons::Ok, BoxIcon::None);
}

std::string fileNameOf(const std::string& path)
{
    return path.substr(path.rfind('\\') + 1);
}

InstallPaths pathsFor(const SetupPort& setup, const InstallChoice& choice, const std::string& fileName)
{
    InstallPaths paths{choice.installFolder(), choice.installFolder() + fileName, std::nullopt};
    if (const auto programs = setup.startMenuPrograms()) {
        const std::string folder = shortcutFolderIn(*programs) + "\\";
        // A shortcut that could not be saved is left out, like any that fails.
        if (fitsInPath(folder + shortcutFile()))
            paths.shortcutFolder = folder;
    }
    return paths;
}

// What the system's software list runs to remove the copy at `destination`.
std::string uninstallCommand(const std::string& destination)
{
    return "\"" + destination + "\" remove";
}

// Why the folder of `paths` cannot be installed to, or nothing. Start-up
// reads the uninstall command back only when it fits in a path, and the
// uninstaller's batch must be able to name the copy.
std::optional<std::string_view> refusal(const SetupPort& setup, const InstallPaths& paths)
{
    if (!fitsInPath(uninstallCommand(paths.destination)))
        return "The installation folder's path is too long. Please choose a folder with a shorter path.";
    if (!setup.inBatchCodePage(paths.destination))
        return "The installation folder's path holds a character that the command interpreter cannot read, so "
               "Zarvok could not be uninstalled from there. Please choose another folder.";
    return std::nullopt;
}

// The same entry under the current user when the local machine's key is
// closed to this user: the system's software list reads both.
void writeUninstallEntry(SetupPort& setup, const std::string& destination)
{
    const std::string command = uninstallCommand(destination);
    const std::string entry = uninstallEntry();
    for (const Hive hive : {Hive::LocalMachine, Hive::CurrentUser}) {
        if (setup.createKey(hive, std::string(uninstallRoot), std::string(productName)) &&
            setup.writeString(hive, entry, "DisplayName", std::string(productName)) &&
            setup.writeString(hive, entry, "UninstallString", command))
            return;
    }
}

} // namespace

AfterInstall runInstaller(SetupPort& setup, SetupView& view)
{
    const std::string program = setup.programPath();
    InstallChoice choice(setup.windowsFolder());
    InstallPaths paths;
    for (;;) {
        if (!view.runInstallDialog(choice))
            return AfterInstall::Exit;
        paths = pathsFor(setup, choice, fileNameOf(program));
        const auto refused = refusal(setup, paths);
        if (!refused)
            break;
        tell(view, *refused);
    }

    if (setup.createFolder(paths.folder) == FolderMade::Failed) {
        tell(view, "Unable to create the folder!");
        return AfterInstall::Exit;
    }
    if (!setup.copyFile(program, paths.destination)) {
        tell(view, "Unable to copy the file!");
        setup.removeFolder(paths.folder);
        return AfterInstall::Exit;
    }
    // A read-only copy (kept from its source) could never be removed again.
    setup.clearReadOnly(paths.destination);

    if (paths.shortcutFolder) {
        setup.createFolder(*paths.shortcutFolder);
        setup.createShortcut(paths.destination, std::string(productName), paths.shortcut());
    }
    writeUninstallEntry(setup, paths.destination);
    setup.createKey(Hive::CurrentUser, std::string(settingsParent), std::string(productName));

    const BoxAnswer answer = view.show("Done! Pretty damn fast, huh?\r\n\r\nDo you want to play it now?",
                                       BoxButtons::YesNo, BoxIcon::Question);
    return answer == BoxAnswer::Yes ? AfterInstall::Play : AfterInstall::Exit;
}

} // namespace zarvok
