/*
 * Connects the game to its main window in both directions. Game code calls the show, market and
 * holdings methods to update controls, while clicks and list notifications arrive through
 * onCommand() and onNotify() and are passed on to game functions. List rows are looked up by the
 * index of their good, so callers need not know row positions. The window's place and the sound
 * setting are loaded in onInit() and saved when the window is destroyed.
 */
#include "mainwindow/MainDialog.h"

#include "combat/HospitalPresenter.h"
#include "combat/ShopPresenter.h"
#include "controls/AboutDialog.h"
#include "controls/HistoryChart.h"
#include "controls/HistoryViewerDialog.h"
#include "mainwindow/ListSelection.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/Placement.h"
#include "mainwindow/ScreenPlacement.h"
#include "resource.h"
#include "rules/Game.h"
#include "scores/HighScores.h"
#include "trading/FinancesPresenter.h"
#include "trading/Trading.h"
#include "win32/HealthBar.h"
#include "win32/Win32Colour.h"
#include "win32/Win32Module.h"
#include "win32/WindowText.h"

#include <array>
#include <string>

namespace zarvok::win32 {

namespace {

// Pairs a control's id with its text colour; onStatusColour() searches the table by id.
struct StatusColour {
    int id;
    COLORREF text;
};

// The status panel reads as coloured text on black boxes.
constexpr std::array<StatusColour, 11> statusColours{{
    {IDC_CASH, RGB(0, 255, 0)},
    {IDC_BANK, RGB(0, 255, 0)},
    {IDC_CASH_LABEL, RGB(0, 255, 0)},
    {IDC_BANK_LABEL, RGB(0, 255, 0)},
    {IDC_DEBT, RGB(255, 64, 64)},
    {IDC_DEBT_LABEL, RGB(255, 64, 64)},
    {IDC_DAY, RGB(255, 204, 0)},
    {IDC_RANK, RGB(255, 204, 0)},
    {IDC_DAY_LABEL, RGB(255, 204, 0)},
    {IDC_RANK_LABEL, RGB(255, 204, 0)},
    {IDC_HEALTH_LABEL, RGB(255, 204, 0)},
}};

// The black panels clip the texts that lie on them; the group box framing
// them goes to the bottom so that it does not clip the panels away.
void lowerStatusFrame(HWND dialog)
{
    // Moving the frame to the bottom also ends the walk, since the lowest window has no next
    // sibling. So just the first child with this text is moved.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (windowText(child) == "Status")
            SetWindowPos(child, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void setTextIfChanged(HWND window, const std::string& text)
{
    if (text != windowText(window))
        SetWindowTextA(window, text.c_str());
}

} // namespace

void MainDialog::run(Game& game)
{
    // Must be set before the dialog starts, because onInit() already uses the game.
    game_ = &game;
    Dialog::run(stack_, IDD_MAIN);
    handle_ = nullptr;
}

bool MainDialog::onInit()
{
    // The view methods work through these members, so they are bound before openMainWindow() hands
    // control to game code.
    handle_ = window();
    log_ = RichEditLog(window(), IDC_LOG);
    chart_ = HistoryChartPort(item(IDC_CHART));
    market_ = ListView(item(IDC_MARKET_LIST));
    holdings_ = ListView(item(IDC_HOLDINGS_LIST));

    loadPlacement();
    lowerStatusFrame(window());
    SetClassLongPtrA(window(), GCLP_HICON,
                     reinterpret_cast<LONG_PTR>(LoadIconA(module(), MAKEINTRESOURCEA(IDI_APP))));
    openMainWindow(*game_);

    SendMessageA(market_.window(), LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(trendMarks_));
    market_.addColumns(marketColumns);
    market_.setFullRowSelect();
    holdings_.addColumns(holdingsColumns);
    holdings_.setFullRowSelect();
    return false;
}

void MainDialog::loadPlacement()
{
    const MainPlacement placement = loadMainPlacement(placements_);
    if (placement.position) {
        // Only the position is restored. The current size is needed so that the whole window can
        // be fitted on a monitor; without a saved position the window stays where it was created.
        const ScreenRect shown = windowRect(window());
        const ScreenRect placed = onSomeMonitor({placement.position->x, placement.position->y, shown.width, shown.height});
        SetWindowPos(window(), nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CheckDlgButton(window(), IDC_SOUND, placement.sound ? BST_CHECKED : BST_UNCHECKED);
}

// Needs the window and its sound box to exist still, which holds in WM_DESTROY: a parent receives
// it before its children are destroyed.
void MainDialog::savePlacement()
{
    const ScreenRect shown = windowRect(window());
    saveMainPlacement(placements_, {shown.left, shown.top}, IsDlgButtonChecked(window(), IDC_SOUND) == BST_CHECKED);
}

void MainDialog::showControls(const MainControls& controls)
{
    // Every change repaints at once; most refreshes change nothing.
    if (shownControls_ == controls && game_->state.inProgress)
        return;
    shownControls_ = controls;
    const std::pair<int, bool> enabled[] = {
        {IDC_TOMORROW, controls.tomorrow},     {IDC_FINANCES, controls.finances},
        {IDC_SHOPPING, controls.shopping},     {IDC_HOSPITAL, controls.hospital},
        {IDC_MARKET_LIST, controls.marketList}, {IDC_HOLDINGS_LIST, controls.holdingsList},
        {IDC_BUY, controls.buy},               {IDC_SELL, controls.sell},
        {IDC_DUMP, controls.dump},
    };
    for (const auto& [id, on] : enabled)
        enable(id, on);
    setTextIfChanged(item(IDC_NEW_GAME), controls.newGameLabel);
    setTextIfChanged(item(IDC_TOMORROW), controls.tomorrowLabel);
    // The early return above is skipped while no game is in progress, so this check runs on each
    // refresh then. GetFocus() is null when no window of this thread has the focus, so a focus
    // already held is not taken away.
    if (!game_->state.inProgress && !GetFocus())
        SetFocus(item(IDC_NEW_GAME));
}

void MainDialog::showStatus(const StatusPanel& status)
{
    // The pairs hold references to the caller's strings, which outlive this call, so no text is
    // copied.
    const std::pair<int, const std::string&> texts[] = {
        {IDC_CASH, status.cash}, {IDC_BANK, status.bank}, {IDC_DEBT, status.debt},
        {IDC_DAY, status.day},   {IDC_RANK, status.rank}, {IDC_HOLDINGS_BOX, status.holdingsCaption},
    };
    for (const auto& [id, text] : texts)
        setTextIfChanged(item(id), text);
    showHealth(item(IDC_HEALTH_BAR), status.health.health, colorRef(status.health.colour));
}

// Fills the quantity and price cells; the name is set when the row is inserted. The row must
// therefore exist first, and a good without a row is ignored.
void MainDialog::writeRow(const ListView& view, const ListRow& row) const
{
    const auto index = view.findRow(row.good);
    if (!index)
        return;
    view.setCell(*index, 1, row.qty);
    view.setCell(*index, 2, row.price);
}

void MainDialog::marketCleared()
{
    // Drawn once when the day's rows are in, not after every row.
    SendMessageA(market_.window(), WM_SETREDRAW, FALSE, 0);
    market_.clear();
}

void MainDialog::marketFilled()
{
    SendMessageA(market_.window(), WM_SETREDRAW, TRUE, 0);
    // Turning redraw back on does not paint what changed in the meantime, so the whole list is
    // invalidated. Without this method after marketCleared() the list would stay frozen.
    InvalidateRect(market_.window(), nullptr, TRUE);
}

void MainDialog::marketAppended(const ListRow& row)
{
    market_.insertRow(row.good, row.name, row.trend);
    writeRow(market_, row);
}

void MainDialog::marketUpdated(const ListRow& row)
{
    writeRow(market_, row);
}

void MainDialog::holdingsCleared()
{
    holdings_.clear();
}

void MainDialog::holdingsAppended(const ListRow& row)
{
    holdings_.insertRow(row.good, row.name);
    writeRow(holdings_, row);
}

void MainDialog::holdingsUpdated(const ListRow& row)
{
    writeRow(holdings_, row);
}

// A good that has no row is ignored.
void MainDialog::holdingsRemoved(int good)
{
    if (const auto index = holdings_.findRow(good))
        holdings_.deleteRow(*index);
}

void MainDialog::showSelection(MainList which, std::optional<int> good)
{
    const ListView& view = list(which);
    // No good and a good without a row both end up as an empty selection. The list reports the
    // change back through onNotify(), which drops it while the two lists are being coupled.
    view.select(good ? view.findRow(*good) : std::nullopt);
}

// Reports all commands as handled, including those runCommand() ignores.
bool MainDialog::onCommand(int id, int code, HWND)
{
    runCommand(id, code);
    return true;
}

void MainDialog::runCommand(int id, int code)
{
    Game& game = *game_;
    switch (id) {
    case IDC_BUY: return buyGoods(game);
    case IDC_SELL: return sellGoods(game);
    case IDC_DUMP: return dumpGoods(game);
    case IDC_FINANCES: return openFinances(game);
    case IDC_SHOPPING: return openShop(game);
    case IDC_HOSPITAL: return visitHospital(game);
    case IDC_NEW_GAME: return onNewGame(game);
    case IDC_HIGH_SCORES: return showHighScores(game, 0);
    case IDC_ABOUT: return runAboutBox(stack_);
    case IDC_DOCS: return docs_.show();
    case IDC_TOMORROW: return onTomorrow(game);
    // A click on a status value or its label shows the matching history in the chart.
    case IDC_HEALTH_LABEL:
    case IDC_HEALTH_PANEL: return chart_.select(healthSeries);
    case IDC_CASH:
    case IDC_CASH_LABEL: return chart_.select(cashSeries);
    case IDC_DEBT:
    case IDC_DEBT_LABEL: return chart_.select(debtSeries);
    case IDC_CHART:
        // The chart is the one control whose notification code is looked at; other codes from it
        // do nothing.
        if (code == HCN_ZOOM)
            runHistoryViewer(stack_, item(IDC_CHART));
        return;
    default: return;
    }
}

bool MainDialog::onNotify(const NMHDR& header)
{
    const bool fromMarket = header.idFrom == IDC_MARKET_LIST;
    if (!fromMarket && header.idFrom != IDC_HOLDINGS_LIST)
        return false;
    const MainList which = fromMarket ? MainList::Market : MainList::Holdings;
    if (header.code == NM_DBLCLK) {
        onListDoubleClick(*game_, which);
        return true;
    }
    if (header.code != LVN_ITEMCHANGED)
        return false;
    // The cast is valid because LVN_ITEMCHANGED sends an NMLISTVIEW, which begins with the NMHDR.
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    constexpr UINT chosen = LVIS_FOCUSED | LVIS_SELECTED;
    // The exclusive or keeps the state bits that differ. Going from focused to focused and
    // selected leaves the selected bit and continues; a change in other bits alone leaves nothing
    // and stops here.
    if (!(change.uChanged & LVIF_STATE) || !((change.uNewState ^ change.uOldState) & chosen))
        return true;
    // Must come before the focus is moved, or the echo from the other list would pull the focus
    // over to it.
    if (game_->lists.coupling)
        return true;
    if (GetFocus() != header.hwndFrom)
        SetFocus(header.hwndFrom);
    // A row counts as chosen when it is both focused and selected. A row losing either state
    // reports no selection, and the row gaining both then reports its good, taken from the row's
    // lParam.
    const bool focused = (change.uNewState & LVIS_FOCUSED) && (change.uNewState & LVIS_SELECTED);
    onListSelection(*game_, which, focused ? std::optional<int>(static_cast<int>(change.lParam)) : std::nullopt);
    return true;
}

bool MainDialog::onStatusColour(HWND control, HDC dc, INT_PTR& result) const
{
    const int id = GetDlgCtrlID(control);
    // Relies on the panel ids forming one unbroken range from IDC_HEALTH_PANEL to IDC_CHART in the
    // resource header.
    const bool panel = id >= IDC_HEALTH_PANEL && id <= IDC_CHART;
    const StatusColour* coloured = nullptr;
    for (const StatusColour& entry : statusColours)
        if (entry.id == id)
            coloured = &entry;
    if (!panel && !coloured)
        return false;
    if (coloured)
        SetTextColor(dc, coloured->text);
    // The background behind the letters is set apart from the brush that fills the control, so
    // both must be black. The brush is a stock object and needs no deleting.
    SetBkColor(dc, RGB(0, 0, 0));
    result = reinterpret_cast<INT_PTR>(GetStockObject(BLACK_BRUSH));
    return true;
}

bool MainDialog::onMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result)
{
    switch (message) {
    case WM_CTLCOLORSTATIC:
        return onStatusColour(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), result);
    case WM_DESTROY:
        // The documentation window has no owner, so it does not close along with this one and is
        // closed by hand.
        docs_.close();
        savePlacement();
        return false;
    default:
        return false;
    }
}

} // namespace zarvok::win32
