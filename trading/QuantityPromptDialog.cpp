/*
 * Connects the quantity presenter to a Win32 dialog. Opening the presenter fills the controls
 * through the view methods; edits then flow back as text, and the presenter answers by enabling or
 * greying OK. The presenter belongs to the caller, so the typed text is still there after the
 * dialog object has gone.
 */
#include "trading/QuantityPromptDialog.h"

#include "resource.h"
#include "trading/QuantityPrompt.h"
#include "win32/WindowText.h"

namespace zarvok::win32 {

namespace {

class QuantityPromptDialog final : public Dialog, public QuantityPromptView {
public:
    explicit QuantityPromptDialog(QuantityPromptPresenter& presenter) : presenter_(presenter) {}

private:
    bool onInit() override
    {
        presenter_.open(*this);
        // The number is selected, so the first digit typed replaces it.
        SetFocus(item(IDC_PROMPT_NUMBER));
        // By the WM_INITDIALOG convention, false keeps the focus set above instead of letting
        // Windows choose a control.
        return false;
    }

    bool onCommand(int id, int code, HWND control) override
    {
        switch (id) {
        case IDC_PROMPT_NUMBER:
            // Only a text change matters; other notices from the box are reported as handled and
            // dropped.
            if (code == EN_CHANGE)
                presenter_.textChanged(windowText(control));
            return true;
        case IDOK:
            // Enter reaches here even while OK is greyed.
            if (presenter_.okEnabled())
                end(IDOK);
            return true;
        default:
            return Dialog::onCommand(id, code, control);
        }
    }

    void setCaption(std::string_view caption) override { setWindowText(window(), caption); }
    void setMessage(std::string_view message) override { setWindowText(item(IDC_PROMPT_MESSAGE), message); }
    void setQuestion(std::string_view question) override { setWindowText(item(IDC_PROMPT_QUESTION), question); }

    void setNumberText(std::string_view text) override { setSelectedText(item(IDC_PROMPT_NUMBER), text); }

    void enableOk(bool enabled) override { enable(IDOK, enabled); }

    QuantityPromptPresenter& presenter_;
};

} // namespace

bool runQuantityPromptDialog(ModalStack& stack, QuantityPromptPresenter& prompt)
{
    QuantityPromptDialog dialog(prompt);
    // Any result other than IDOK counts as no answer.
    return dialog.run(stack, IDD_PROMPT) == IDOK;
}

} // namespace zarvok::win32
