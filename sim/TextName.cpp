#include "sim/Runner.h"

#include "resource.h"
#include "scores/NamePresenter.h"
#include "sim/QuietViews.h"

namespace zarvok::sim {

// Nothing in the name dialog prints but its opening and its end.
void Runner::runName(NamePresenter& name)
{
    dialogOpened(out_, IDD_NAME, "High Score!");
    QuietName view;
    name.open(view);
    while (const auto command = nextFor(Window::Name)) {
        if (command->text) {
            if (!name.okEnabledFor(*command->text)) {
                refuse("OK would be disabled for that name");
                continue;
            }
            name.textChanged(*command->text);
        }
        if (!name.accept()) {
            refuse("OK is disabled");
            continue;
        }
        end(IDD_NAME, 1);
        return;
    }
    name.closeRequested();
    end(IDD_NAME, 2);
}

} // namespace zarvok::sim
