#pragma once

#include "ports/SetupView.h"
#include "win32/QuietMessageBox.h"
#include "win32/Win32Dialog.h"

namespace zarvok::win32 {

// The installer's and the uninstaller's dialog and quiet message boxes, each
// over the innermost open dialog.
class Win32SetupView : public SetupView {
public:
    explicit Win32SetupView(ModalStack& stack) : stack_(stack), boxes_(stack) {}

    BoxAnswer show(std::string_view text, BoxButtons buttons, BoxIcon icon) override;
    bool runInstallDialog(InstallChoice& choice) override;

private:
    ModalStack& stack_;
    QuietMessageBoxes boxes_;
};

} // namespace zarvok::win32
