#include "trading/VisitDialog.h"

#include "resource.h"
#include "trading/LoanVisit.h"
#include "win32/Handles.h"
#include "win32/Win32Module.h"
#include "win32/WindowText.h"

#include <utility>

namespace zarvok::win32 {

namespace {

class VisitDialog final : public Dialog, public VisitView {
public:
    explicit VisitDialog(VisitPresenter& presenter) : presenter_(presenter) {}

private:
    bool onInit() override
    {
        presenter_.open(*this);
        focusFirstEnabledButton();
        return false;
    }

    bool onCommand(int id, int code, HWND control) override
    {
        switch (id) {
        case IDC_REPAY_LOAN:
            if (presenter_.repayEnabled())
                end(IDC_REPAY_LOAN);
            return true;
        case IDC_DONT_PAY:
            if (presenter_.dontPayEnabled())
                end(IDC_DONT_PAY);
            return true;
        case IDCANCEL:
            // Close, or a close request from the system, which has the same meaning.
            end(IDCANCEL);
            return true;
        default:
            return Dialog::onCommand(id, code, control);
        }
    }

    // The template marks two default buttons; the first one the player can
    // press takes the focus and Enter.
    void focusFirstEnabledButton()
    {
        for (const int id : {IDC_REPAY_LOAN, IDC_DONT_PAY, IDCANCEL}) {
            if (IsWindowEnabled(item(id))) {
                SendMessageA(window(), DM_SETDEFID, id, 0);
                SetFocus(item(id));
                return;
            }
        }
    }

    void setTitle(std::string_view title) override { setWindowText(window(), title); }

    void setIcon(int icon) override
    {
        // The control does not own the icon: it stays alive as long as this
        // dialog object, which outlives the window.
        OwnedIcon loaded(
            static_cast<HICON>(LoadImageA(module(), MAKEINTRESOURCEA(icon), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)));
        SendDlgItemMessageA(window(), IDC_VISIT_ICON, STM_SETICON, reinterpret_cast<WPARAM>(loaded.get()), 0);
        icon_ = std::move(loaded);
    }

    void setStory(std::string_view story) override { setWindowText(item(IDC_VISIT_STORY), story); }

    void enableButtons(bool repay, bool dontPay, bool close) override
    {
        enable(IDC_REPAY_LOAN, repay);
        enable(IDC_DONT_PAY, dontPay);
        enable(IDCANCEL, close);
    }

    VisitPresenter& presenter_;
    OwnedIcon icon_;
};

} // namespace

VisitEnd runVisitDialog(ModalStack& stack, VisitPresenter& visit)
{
    static_assert(static_cast<int>(VisitEnd::Closed) == IDCANCEL);
    VisitDialog dialog(visit);
    return static_cast<VisitEnd>(dialog.run(stack, IDD_VISIT));
}

} // namespace zarvok::win32
