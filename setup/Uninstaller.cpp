#include "setup/Uninstaller.h"

#include "ports/SetupPort.h"
#include "ports/SetupView.h"
#include "setup/SetupNames.h"

#include <optional>
#include <vector>

namespace zarvok {

namespace {

struct BatchPlace {
    std::string path;
    std::string commandLine;
    std::string folder;
};

// The root of the current drive first; the user's temporary folder where an
// ordinary user may not write to the root. The second is started through its
// folder so that its path never passes through the command interpreter.
std::vector<BatchPlace> batchPlaces(const SetupPort& setup)
{
    const std::string root = "\\" + std::string(removalBatchName);
    std::vector<BatchPlace> places{{root, root, "\\"}};
    if (const auto temporary = setup.temporaryFolder()) {
        const std::string folder = withBackslash(*temporary);
        places.push_back(
            {folder + std::string(removalBatchName), "cmd.exe /d /c " + std::string(removalBatchName), folder});
    }
    return places;
}

// A path inside double quotes, where only a percent sign still means something
// to the command interpreter.
std::string quoted(std::string_view path)
{
    std::string text = "\"";
    for (const char c : path) {
        text += c;
        if (c == '%')
            text += '%';
    }
    return text + "\"";
}

} // namespace

std::string removalBatch(std::string_view program, std::string_view batch)
{
    const auto slash = program.rfind('\\');
    const std::string_view folder = slash == std::string_view::npos ? program : program.substr(0, slash);
    return "@echo off\r\n"
           "set tries=0\r\n"
           ":Repeat\r\n"
           "del " + quoted(program) + "\r\n"
           "if not exist " + quoted(program) + " goto Removed\r\n"
           "set /a tries+=1\r\n"
           "if %tries% geq 60 goto Removed\r\n"
           "ping -n 2 127.0.0.1 >nul\r\n"
           "goto Repeat\r\n"
           ":Removed\r\n"
           "rmdir " + quoted(folder) + "\r\n"
           "del " + quoted(batch) + "\r\n";
}

void scheduleSelfDeletion(SetupPort& setup)
{
    const std::string program = setup.programPath();
    setup.clearReadOnly(program);
    for (const BatchPlace& place : batchPlaces(setup)) {
        if (!setup.writeFile(place.path, removalBatch(program, place.path)))
            continue;
        setup.startHidden(place.commandLine, place.folder);
        return;
    }
}

void runUninstaller(SetupPort& setup, SetupView& view)
{
    if (view.show("Are you sure that you wish to uninstall Zarvok?", BoxButtons::YesNo, BoxIcon::Question) !=
        BoxAnswer::Yes)
        return;
    for (const BatchPlace& place : batchPlaces(setup)) {
        if (!fitsInPath(place.path)) {
            view.show("The path of the temporary folder is too long for the file that removes Zarvok. "
                      "Nothing has been removed.",
                      BoxButtons::Ok, BoxIcon::None);
            return;
        }
    }

    for (const Hive hive : {Hive::LocalMachine, Hive::CurrentUser})
        setup.deleteKey(hive, std::string(uninstallRoot), std::string(productName));
    setup.deleteKey(Hive::CurrentUser, std::string(settingsParent), std::string(productName));
    if (const auto programs = setup.startMenuPrograms()) {
        const std::string folder = shortcutFolderIn(*programs);
        if (setup.deleteFile(folder + "\\" + shortcutFile()))
            setup.removeFolder(folder);
    }
    view.show("Done!", BoxButtons::Ok, BoxIcon::Information);
    scheduleSelfDeletion(setup);
}

} // namespace zarvok
