/*
 * Passes the setup code's requests for boxes and the install dialog on to the real windows.
 */
#include "app/Win32SetupView.h"

#include "setup/InstallDialog.h"

namespace zarvok::win32 {

BoxAnswer Win32SetupView::show(std::string_view text, BoxButtons buttons, BoxIcon icon)
{
    return boxes_.show(text, buttons, icon);
}

bool Win32SetupView::runInstallDialog(InstallChoice& choice)
{
    // Qualified because the plain name would find this member and not the free function.
    return win32::runInstallDialog(stack_, choice);
}

} // namespace zarvok::win32
