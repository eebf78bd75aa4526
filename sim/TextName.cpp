/*
 * Runs the name dialog until a name is accepted: a command with text enters that name first, one
 * without accepts what the presenter already holds.
 */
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
    opened(IDD_NAME);
    Mirrored<NameView> shown(view, mirror_ ? &mirror_->name() : nullptr);
    name.open(shown);
    const auto accepted = converse(IDD_NAME, Window::Name, 2, [&](const Command& command) -> std::optional<int> {
        if (command.text) {
            // Asked before textChanged, so a refused name never replaces the presenter's text.
            if (!name.okEnabledFor(*command.text)) {
                refuse("OK would be disabled for that name");
                return std::nullopt;
            }
            name.textChanged(*command.text);
        }
        if (!name.accept()) {
            refuse("OK is disabled");
            return std::nullopt;
        }
        return 1;
    });
    // Without an accepted name the presenter is told of the close first, and only then is its name
    // read for the watcher.
    if (!accepted)
        name.closeRequested();
    if (watcher_)
        watcher_->named(name.name());
}

} // namespace zarvok::sim
