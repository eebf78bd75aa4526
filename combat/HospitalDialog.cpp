/*
 * Shows the hospital presenter in a Win32 dialog and passes the player's moves back to it. Slider
 * messages become positions for the presenter, which answers through the HospitalView setters that
 * write the controls. No price or health is worked out here. The result of the run tells the
 * caller whether the treatment was accepted.
 */
#include "combat/HospitalDialog.h"

#include "combat/HospitalPresenter.h"
#include "resource.h"
#include "win32/HealthBar.h"
#include "win32/Win32Colour.h"
#include "win32/WindowText.h"

#include <commctrl.h>

namespace zarvok::win32 {

namespace {

class HospitalDialog final : public Dialog, public HospitalView {
public:
    explicit HospitalDialog(HospitalPresenter& presenter) : presenter_(presenter) {}

private:
    bool onInit() override
    {
        // open calls the setters below at once, so it has to wait until the dialog's controls
        // exist.
        presenter_.open(*this);
        return true;
    }

    bool onCommand(int id, int code, HWND control) override
    {
        if (id != IDOK)
            return Dialog::onCommand(id, code, control);
        // Enter reaches here even while OK is greyed.
        if (presenter_.okEnabled())
            end(IDOK);
        // Counts as handled even when OK is greyed, so Enter then leaves the dialog open.
        return true;
    }

    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override
    {
        // For a trackbar, lParam carries the control's handle, which tells the slider from other
        // senders.
        if (message != WM_HSCROLL || reinterpret_cast<HWND>(lParam) != item(IDC_HOSPITAL_SLIDER))
            return false;
        presenter_.slide(sliderPosition(LOWORD(wParam), HIWORD(wParam)));
        result = TRUE;
        return true;
    }

    // While dragging and on the drop the notification carries the position;
    // for the other moves the slider is asked.
    int sliderPosition(WORD code, WORD carried) const
    {
        if (code == TB_THUMBTRACK || code == TB_THUMBPOSITION)
            return static_cast<short>(carried);
        return static_cast<int>(SendDlgItemMessageA(window(), IDC_HOSPITAL_SLIDER, TBM_GETPOS, 0, 0));
    }

    void setSliderRange(int low, int high) override
    {
        // MAKELPARAM packs both ends into 16-bit halves, so the range must fit them; 0 to 100
        // does.
        SendDlgItemMessageA(window(), IDC_HOSPITAL_SLIDER, TBM_SETRANGE, TRUE, MAKELPARAM(low, high));
    }

    void setSliderPosition(int position) override
    {
        SendDlgItemMessageA(window(), IDC_HOSPITAL_SLIDER, TBM_SETPOS, TRUE, position);
    }

    void setCash(std::string_view cash) override { setWindowText(item(IDC_HOSPITAL_CASH), cash); }
    void showHealth(const HealthShown& shown) override
    {
        win32::showHealth(item(IDC_HOSPITAL_HEALTH), shown.health, colorRef(shown.colour));
    }
    void setCost(std::string_view cost) override { setWindowText(item(IDC_HOSPITAL_COST), cost); }
    void enableOk(bool enabled) override { enable(IDOK, enabled); }

    HospitalPresenter& presenter_;
};

} // namespace

bool runHospitalDialog(ModalStack& stack, HospitalPresenter& hospital)
{
    HospitalDialog dialog(hospital);
    return dialog.run(stack, IDD_HOSPITAL) == IDOK;
}

} // namespace zarvok::win32
