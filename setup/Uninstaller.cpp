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
    const std::string root = std::string("\\").append(removalBatchName);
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

// Writes the batch for the program, named by `programText` in the
// interpreter's code page, to the first place that can hold it: a place whose
// path is too long, or cannot be written in that code page, is passed over.
std::optional<BatchPlace> writeBatch(SetupPort& setup, const std::string& programText)
{
    for (const BatchPlace& place : batchPlaces(setup)) {
        const auto batchText = setup.inBatchCodePage(place.path);
        if (fitsInPath(place.path) && batchText && setup.writeFile(place.path, removalBatch(programText, *batchText)))
            return place;
    }
    return std::nullopt;
}

// A plain box with an OK button: why nothing has been removed.
void refuse(SetupView& view, std::string_view text)
{
    view.show(text, BoxButtons::Ok, BoxIcon::None);
}

} // namespace

std::string removalBatch(std::string_view program, std::string_view batch)
{
    const auto slash = program.rfind('\\');
    const std::string_view folder = slash == std::string_view::npos ? program : program.substr(0, slash);
    // A file no one may delete would otherwise keep a hidden interpreter busy
    // until logoff. The path reaches the visible window through a variable, so
    // that window's interpreter never reads it as part of a command.
    return "@echo off\r\n"
           "set ZarvokTries=0\r\n"
           ":Repeat\r\n"
           "del " + quoted(program) + "\r\n"
           "if not exist " + quoted(program) + " goto Removed\r\n"
           "set /a ZarvokTries+=1\r\n"
           "if %ZarvokTries% geq 600 goto Failed\r\n"
           "ping -n 2 127.0.0.1 >nul\r\n"
           "goto Repeat\r\n"
           ":Failed\r\n"
           "set ZarvokFile=" + quoted(program) + "\r\n"
           "start \"Zarvok\" cmd /d /c \"echo The program file of Zarvok could not be removed. It is still here: & "
           "echo %%ZarvokFile%% & pause\"\r\n"
           "goto Finish\r\n"
           ":Removed\r\n"
           "rmdir " + quoted(folder) + "\r\n"
           ":Finish\r\n"
           "del " + quoted(batch) + "\r\n";
}

void runUninstaller(SetupPort& setup, SetupView& view)
{
    if (view.show("Are you sure that you wish to uninstall Zarvok?", BoxButtons::YesNo, BoxIcon::Question) !=
        BoxAnswer::Yes)
        return;
    const std::string program = setup.programPath();
    // A running copy keeps its file: the batch would wait for it behind the
    // player's back.
    while (setup.runsElsewhere(program)) {
        if (view.show("Zarvok is still running. Please close it first.\r\n\r\nDo you want to uninstall it now?",
                      BoxButtons::YesNo, BoxIcon::Question) != BoxAnswer::Yes)
            return;
    }
    const auto programText = setup.inBatchCodePage(program);
    if (!programText) {
        refuse(view, "The name of Zarvok's folder holds a character that the command interpreter cannot read, so "
                     "Zarvok cannot delete itself from there. Nothing has been removed.");
        return;
    }
    // A read-only copy (kept from its source by an older installer) could
    // never be deleted by the batch.
    setup.clearReadOnly(program);
    const auto batch = writeBatch(setup, *programText);
    if (!batch) {
        refuse(view, "The file that removes Zarvok can be written neither to the root of the drive nor to the "
                     "temporary folder. Nothing has been removed.");
        return;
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
    setup.startHidden(batch->commandLine, batch->folder);
}

} // namespace zarvok
