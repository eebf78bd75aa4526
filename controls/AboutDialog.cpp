/*
 * Shows the modal about box and fills its link controls from a fixed table of texts and targets.
 * The controls get their strings by message when the dialog opens. The box ends by the button or
 * the title bar, and the caller is told nothing of which.
 */
#include "controls/AboutDialog.h"

#include "controls/AboutLinks.h"
#include "controls/LinkControl.h"
#include "resource.h"

#include <array>

namespace zarvok::win32 {

namespace {

struct Link {
    int id;
    const char* text;
    const char* target;
};

// Ties each control to the text it shows and the target it stands for; a further link needs a row
// here and a control with that id.
constexpr std::array<Link, 3> links{{
    {IDC_LINK_EMAIL, aboutEmailText, aboutEmailTarget},
    {IDC_LINK_WEB, aboutWebText, aboutWebTarget},
    {IDC_LINK_MUSIC, aboutMusicText, aboutMusicTarget},
}};

class AboutDialog final : public Dialog {
    bool onInit() override
    {
        for (const Link& link : links) {
            SendDlgItemMessageA(window(), link.id, LKM_SETTEXT, 0, reinterpret_cast<LPARAM>(link.text));
            SendDlgItemMessageA(window(), link.id, LKM_SETTARGET, 0, reinterpret_cast<LPARAM>(link.target));
        }
        return false;
    }

    // The OK button has the id 2 and ends the box with 1; the close box ends
    // it with 2.
    bool onCommand(int id, int, HWND) override
    {
        // Other ids are reported as not handled.
        if (id != IDCANCEL)
            return false;
        end(IDOK);
        return true;
    }

    void onClose() override { end(IDCANCEL); }
};

} // namespace

void runAboutBox(ModalStack& stack)
{
    AboutDialog about;
    about.run(stack, IDD_ABOUT);
}

} // namespace zarvok::win32
