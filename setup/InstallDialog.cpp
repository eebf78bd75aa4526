/*
 * Runs the install dialog over the caller's InstallChoice. Picking a folder changes that choice at
 * once and shows the new path, shortened to fit; ending the dialog only reports which button
 * closed it, so a changed folder stays in the choice even after a cancel.
 */
#include "setup/InstallDialog.h"

#include "resource.h"
#include "setup/InstallChoice.h"
#include "setup/ShortenedPath.h"
#include "win32/Handles.h"

#include <shlobj.h>

namespace zarvok::win32 {

namespace {

// The browser takes a preselection only once its window exists, so the start folder travels in
// lParam and is set on the initialized event.
int CALLBACK onBrowserEvent(HWND browser, UINT event, LPARAM, LPARAM preselected)
{
    if (event == BFFM_INITIALIZED)
        SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, preselected);
    return 0;
}

class InstallDialog final : public Dialog {
public:
    explicit InstallDialog(InstallChoice& choice) : choice_(choice) {}

private:
    bool onInit() override
    {
        showFolder();
        return false;
    }

    bool onCommand(int id, int, HWND) override
    {
        switch (id) {
        case IDOK:
        case IDCANCEL: end(id); return true;
        case IDC_CHANGE_FOLDER: browse(); return true;
        default: return false;
        }
    }

    // The folder's end stays in sight however long its path.
    void showFolder()
    {
        const HWND line = item(IDC_INSTALL_FOLDER);
        RECT client{};
        GetClientRect(line, &client);
        const MemoryDc dc;
        // The widths must be measured in the line's own font; with the DC's default font the
        // shortened path could overrun the line or be cut too early.
        const Selection font(dc.handle(), reinterpret_cast<HGDIOBJ>(SendMessageA(line, WM_GETFONT, 0, 0)));
        const TextWidth widthOf = [&dc](std::string_view text) {
            SIZE size{};
            GetTextExtentPoint32A(dc.handle(), text.data(), static_cast<int>(text.size()), &size);
            return static_cast<int>(size.cx);
        };
        setText(IDC_INSTALL_FOLDER, shortenedPath(choice_.installFolder(), client.right, widthOf).c_str());
    }

    void browse()
    {
        BROWSEINFOA browser{};
        browser.hwndOwner = window();
        browser.lpszTitle = "Installation Folder";
        browser.ulFlags = BIF_RETURNONLYFSDIRS;
        browser.lpfn = onBrowserEvent;
        // The pointer stays valid while the browser is open, because choice_ changes only after
        // the call returns.
        browser.lParam = reinterpret_cast<LPARAM>(choice_.baseFolder().c_str());
        const PIDLIST_ABSOLUTE picked = SHBrowseForFolderA(&browser);
        if (!picked)
            return;
        char path[MAX_PATH] = {};
        const bool found = SHGetPathFromIDListA(picked, path) != FALSE;
        // The caller owns the returned item list, so it is freed before either way out.
        CoTaskMemFree(picked);
        if (!found)
            return;
        choice_.chooseBase(path);
        showFolder();
    }

    InstallChoice& choice_;
};

} // namespace

bool runInstallDialog(ModalStack& stack, InstallChoice& choice)
{
    InstallDialog dialog(choice);
    return dialog.run(stack, IDD_INSTALL) == IDOK;
}

} // namespace zarvok::win32
