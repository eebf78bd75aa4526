#pragma once

#include "controls/HistoryChartPort.h"
#include "mainwindow/DocumentationWindow.h"
#include "ports/MainView.h"
#include "win32/ListView.h"
#include "win32/RegistryNumbers.h"
#include "win32/RichEditLog.h"
#include "win32/Win32Dialog.h"

#include <commctrl.h>

namespace zarvok {
class Game;
}

namespace zarvok::win32 {

// The main window (dialog 101): it shows the game through the engine's
// MainView and dispatches every command to the engine.
class MainDialog final : public Dialog, public MainView {
public:
    MainDialog(ModalStack& stack, HIMAGELIST trendMarks) : stack_(stack), trendMarks_(trendMarks) {}

    // Runs the main window until it is closed.
    void run(Game& game);
    // The window handle, published while the window exists (the Sound box).
    const HWND& handle() const { return handle_; }
    ChartPort& chart() { return chart_; }
    const DocumentationWindow& documentation() const { return docs_; }

    LogPort& log() override { return log_; }
    void showControls(const MainControls& controls) override;
    void showStatus(const StatusPanel& status) override;
    void marketCleared() override;
    void marketFilled() override;
    void marketAppended(const ListRow& row) override;
    void marketUpdated(const ListRow& row) override;
    void holdingsCleared() override;
    void holdingsAppended(const ListRow& row) override;
    void holdingsUpdated(const ListRow& row) override;
    void holdingsRemoved(int good) override;
    void showSelection(MainList list, std::optional<int> good) override;

private:
    bool onInit() override;
    bool onCommand(int id, int code, HWND control) override;
    // Only a close request ends the main window: its IDCANCEL (Escape) does nothing.
    void onClose() override { end(IDCANCEL); }
    bool onNotify(const NMHDR& header) override;
    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

    void loadPlacement();
    void savePlacement();
    void runCommand(int id, int code);
    bool onStatusColour(HWND control, HDC dc, INT_PTR& result) const;
    const ListView& list(MainList which) const { return which == MainList::Market ? market_ : holdings_; }
    void writeRow(const ListView& view, const ListRow& row) const;

    ModalStack& stack_;
    HIMAGELIST trendMarks_;
    Game* game_ = nullptr;
    HWND handle_ = nullptr;
    RichEditLog log_;
    HistoryChartPort chart_;
    ListView market_;
    ListView holdings_;
    std::optional<MainControls> shownControls_;
    RegistryNumbers placements_;
    DocumentationWindow docs_{placements_};
};

} // namespace zarvok::win32
