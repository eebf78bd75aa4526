#pragma once

#include "app/Win32Dialogs.h"
#include "mainwindow/MainDialog.h"
#include "rules/Game.h"
#include "win32/QuietMessageBox.h"
#include "win32/RegistrySettings.h"
#include "win32/Win32Sound.h"

namespace zarvok::win32 {

// One game wired to the real windows: the main dialog and every service the
// engine reaches through its ports.
class Win32Session {
public:
    Win32Session(ModalStack& stack, HIMAGELIST trendMarks)
        : mainDialog(stack, trendMarks), sound(mainDialog.handle()), boxes(stack), dialogs(stack),
          game(Ports{mainDialog, mainDialog.chart(), sound, boxes, dialogs, settings})
    {
    }
    Win32Session(const Win32Session&) = delete;
    Win32Session& operator=(const Win32Session&) = delete;

    // Runs the main window until it closes.
    void run() { mainDialog.run(game); }

    MainDialog mainDialog;
    Win32Sound sound;
    QuietMessageBoxes boxes;
    Win32Dialogs dialogs;
    RegistrySettings settings;
    Game game;
};

} // namespace zarvok::win32
