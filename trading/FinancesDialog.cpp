/*
 * Connects the finances dialog's controls to FinancesPresenter, in both directions. Clicks, edits
 * and list selections go to the presenter, which answers through the FinancesView methods that
 * write text, checks and enabled states into the controls. The dialog decides nothing about money
 * itself. onInit must prepare the loan list before it opens the presenter, because the presenter
 * fills the list from within open.
 */
#include "trading/FinancesDialog.h"

#include "resource.h"
#include "trading/FinancesPresenter.h"
#include "win32/ListView.h"
#include "win32/RedNotice.h"
#include "win32/WindowText.h"

#include <commctrl.h>

#include <array>
#include <optional>

namespace zarvok::win32 {

namespace {

constexpr std::array depositChoices{IDC_DEPOSIT_SOME, IDC_DEPOSIT_ALL, IDC_DEPOSIT_ALL_BUT};
constexpr std::array withdrawChoices{IDC_WITHDRAW_SOME, IDC_WITHDRAW_ALL, IDC_WITHDRAW_ALL_BUT};
// The subclass is identified by this id together with the procedure, so setting and removing it
// must use the same pair.
constexpr UINT_PTR amountKeysSubclass = 1;

bool isAmountKey(WPARAM key)
{
    return key == VK_RETURN || key == VK_ESCAPE;
}

// While the Amount box has the focus, Enter and Escape press "Do it!"
// instead of reaching the dialog manager, which would close the dialog.
LRESULT CALLBACK amountKeys(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_GETDLGCODE:
        // lParam is null when the dialog manager asks in general and not about one message. For
        // the two keys, DLGC_WANTMESSAGE is added to the edit's own answer, so it keeps its usual
        // handling of other input.
        if (lParam && reinterpret_cast<const MSG*>(lParam)->message == WM_KEYDOWN && isAmountKey(wParam))
            return DLGC_WANTMESSAGE | DefSubclassProc(edit, message, wParam, lParam);
        break;
    case WM_KEYDOWN:
        if (isAmountKey(wParam)) {
            // Sends the same command as a real click, so the key takes the path through onCommand
            // to doIt, which ignores it while the button is disabled.
            SendMessageA(GetParent(edit), WM_COMMAND, MAKEWPARAM(IDC_DO_IT, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(GetParent(edit), IDC_DO_IT)));
            return 0;
        }
        break;
    case WM_CHAR:
        // The characters of those keys would only beep.
        if (wParam == '\r' || wParam == '\x1b')
            return 0;
        break;
    case WM_NCDESTROY:
        // A subclass has to be taken off before its window is gone; the message still goes on down
        // the chain below.
        RemoveWindowSubclass(edit, amountKeys, amountKeysSubclass);
        break;
    default:
        break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

class FinancesDialog final : public Dialog, public FinancesView {
public:
    explicit FinancesDialog(FinancesPresenter& presenter) : presenter_(presenter) {}

private:
    bool onInit() override
    {
        SetWindowSubclass(item(IDC_AMOUNT), amountKeys, amountKeysSubclass, 0);
        loans_ = ListView(item(IDC_LOAN_LIST));
        loans_.addColumns(loanColumns);
        loans_.setFullRowSelect();
        // open calls back into addLoanRow and perhaps focusChoice before it returns, so the
        // columns must exist by now and focused_ is settled afterwards.
        presenter_.open(*this);
        // Without a choice to focus, the dialog manager picks the first control that takes it.
        return !focused_;
    }

    bool onCommand(int id, int code, HWND control) override
    {
        switch (id) {
        case IDC_DEPOSIT_SOME:
        case IDC_DEPOSIT_ALL:
        case IDC_DEPOSIT_ALL_BUT:
        case IDC_WITHDRAW_SOME:
        case IDC_WITHDRAW_ALL:
        case IDC_WITHDRAW_ALL_BUT:
            // checkChoice cannot loop back here, since CheckDlgButton sends no BN_CLICKED.
            if (code == BN_CLICKED)
                presenter_.choose(id);
            return true;
        case IDC_AMOUNT:
            // Text written by setAmountText can raise EN_CHANGE too; the presenter has already
            // stored that text by then.
            if (code == EN_CHANGE)
                presenter_.amountTextChanged(windowText(control));
            return true;
        case IDC_DO_IT:
            presenter_.doIt();
            return true;
        case IDC_BORROW:
            presenter_.borrow();
            return true;
        case IDC_REPAY:
            presenter_.repay();
            return true;
        default:
            return Dialog::onCommand(id, code, control);
        }
    }

    bool onNotify(const NMHDR& header) override
    {
        if (header.idFrom != IDC_LOAN_LIST)
            return false;
        if (header.code == LVN_ITEMCHANGED) {
            const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
            // The notification comes for other state changes as well, such as focus. The exclusive
            // or leaves only the bits that changed, and the selection is then read from the list
            // itself, because moving it reports the old row and the new row separately.
            if ((change.uOldState ^ change.uNewState) & LVIS_SELECTED) {
                const auto row = loans_.selectedRow();
                presenter_.select(row ? std::optional(static_cast<int>(loans_.rowData(*row))) : std::nullopt);
            }
        } else if (header.code == NM_DBLCLK) {
            // The click may land outside the rows, so the presenter acts on the current selection
            // and does nothing without one.
            presenter_.doubleClick();
        }
        return false;
    }

    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override
    {
        // For this message lParam is the control's handle and wParam its device context; the
        // result must be the background brush.
        if (message != WM_CTLCOLORSTATIC || reinterpret_cast<HWND>(lParam) != item(IDC_PENALTY_NOTICE))
            return false;
        result = redOnButtonFace(reinterpret_cast<HDC>(wParam));
        return true;
    }

    void showBalances(std::string_view cash, std::string_view bank) override
    {
        setWindowText(item(IDC_FINANCES_CASH), cash);
        setWindowText(item(IDC_FINANCES_BANK), bank);
    }

    void enableChoices(bool deposits, bool withdrawals) override
    {
        for (const int id : depositChoices)
            enable(id, deposits);
        for (const int id : withdrawChoices)
            enable(id, withdrawals);
    }

    void enableAmount(bool enabled) override { enable(IDC_AMOUNT, enabled); }
    void enableDoIt(bool enabled) override { enable(IDC_DO_IT, enabled); }

    void checkChoice(std::optional<int> choice) override
    {
        // The braces need both arrays to have the same type and so the same length. An empty
        // choice equals no id, which clears every button.
        for (const auto& choices : {depositChoices, withdrawChoices})
            for (const int id : choices)
                CheckDlgButton(window(), id, choice == id ? BST_CHECKED : BST_UNCHECKED);
    }

    void focusChoice(int choice) override
    {
        SetFocus(item(choice));
        focused_ = true;
    }

    void setAmountText(std::string_view text) override { setWindowText(item(IDC_AMOUNT), text); }

    void addLoanRow(const LoanRow& row) override
    {
        loans_.insertRow(row.shark, row.name);
        updateLoanRow(row);
    }

    void updateLoanRow(const LoanRow& row) override
    {
        // A shark without a row in the list is passed over.
        const auto index = loans_.findRow(row.shark);
        if (!index)
            return;
        // Column 0 holds the name that insertRow set, so the cells start at 1 and must stay in the
        // order of loanColumns.
        int column = 1;
        for (const std::string* cell : {&row.pays, &row.rate, &row.days, &row.debt, &row.daysLeft})
            loans_.setCell(*index, column++, *cell);
    }

    void showDebt(std::string_view total) override { setWindowText(item(IDC_FINANCES_DEBT), total); }

    void enableLoanButtons(bool borrow, bool repay) override
    {
        // Read before the buttons change, because disabling the focused window can take the focus
        // away from it.
        const HWND focused = GetFocus();
        enable(IDC_BORROW, borrow);
        enable(IDC_REPAY, repay);
        // A button greyed under the keyboard focus hands the focus to the list.
        if (IsChild(window(), focused) && !IsWindowEnabled(focused))
            SendMessageA(window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(loans_.window()), TRUE);
    }

    void setNotice(std::string_view text) override { setWindowText(item(IDC_PENALTY_NOTICE), text); }

    // Borrowed, so the presenter must outlive the dialog.
    FinancesPresenter& presenter_;
    ListView loans_;
    bool focused_ = false;
};

} // namespace

void runFinancesDialog(ModalStack& stack, FinancesPresenter& finances)
{
    // The presenter keeps a pointer to this local dialog, so it must not be used after this
    // returns unless it is opened again.
    FinancesDialog dialog(finances);
    dialog.run(stack, IDD_FINANCES);
}

} // namespace zarvok::win32
