#include "scores/NameDialog.h"

#include "resource.h"
#include "scores/NamePresenter.h"
#include "win32/WindowText.h"

namespace zarvok::win32 {

namespace {

class NameDialog final : public Dialog, public NameView {
public:
    explicit NameDialog(NamePresenter& presenter) : presenter_(presenter) {}

private:
    bool onInit() override
    {
        presenter_.open(*this);
        SetFocus(item(IDC_NAME));
        return false;
    }

    // A close request takes the name as it stands.
    void onClose() override
    {
        presenter_.closeRequested();
        end(IDCANCEL);
    }

    bool onCommand(int id, int code, HWND control) override
    {
        switch (id) {
        case IDC_NAME:
            if (code == EN_CHANGE)
                presenter_.textChanged(windowText(control));
            break;
        case IDOK:
            // Enter reaches here even while OK is greyed.
            if (presenter_.accept())
                end(IDOK);
            break;
        case IDCANCEL:
            // There is no Cancel: Escape does nothing.
            break;
        default:
            return false;
        }
        return true;
    }

    void setNameText(std::string_view text) override { setSelectedText(item(IDC_NAME), text); }

    void enableOk(bool enabled) override { enable(IDOK, enabled); }

    NamePresenter& presenter_;
};

} // namespace

void runNameDialog(ModalStack& stack, NamePresenter& name)
{
    NameDialog dialog(name);
    dialog.run(stack, IDD_NAME);
}

} // namespace zarvok::win32
