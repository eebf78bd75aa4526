#pragma once

#include "ports/SetupView.h"
#include "setup/InstallChoice.h"
#include "support/FakeSetup.h"

#include <deque>
#include <functional>
#include <string>

namespace zarvok::test {

// The player at the installer's and uninstaller's windows: takes the proposed
// folder (or does what `installDialog` says), answers the questions with
// `answers` while there are some, then with `answer`, and records each window in the setup's journal, so that a test
// sees windows and changes in one order.
class JournalView : public SetupView {
public:
    JournalView(FakeSetup& setup, BoxAnswer answer) : setup_(setup), answer_(answer) {}

    bool runInstallDialog(InstallChoice& choice) override
    {
        setup_.journal.push_back("install dialog");
        return installDialog ? installDialog(choice) : true;
    }
    BoxAnswer show(std::string_view text, BoxButtons buttons, BoxIcon icon) override
    {
        const char* kind = icon == BoxIcon::Question      ? "question "
                           : icon == BoxIcon::Information ? "information "
                                                          : "message ";
        setup_.journal.push_back(kind + std::string(text));
        if (buttons == BoxButtons::Ok)
            return BoxAnswer::Ok;
        if (answers.empty())
            return answer_;
        const BoxAnswer next = answers.front();
        answers.pop_front();
        return next;
    }

    std::function<bool(InstallChoice&)> installDialog;
    std::deque<BoxAnswer> answers;

private:
    FakeSetup& setup_;
    BoxAnswer answer_;
};

} // namespace zarvok::test
