#pragma once

#include "shell/MessageBoxPort.h"
#include "support/FakeSetup.h"

namespace zarvok::test {

// Answers every question with `answer` and records each box in the setup's
// journal, so that a test sees boxes and changes in one order.
class JournalBoxes : public MessageBoxPort {
public:
    JournalBoxes(FakeSetup& setup, BoxAnswer answer) : setup_(setup), answer_(answer) {}
    BoxAnswer show(std::string_view text, BoxButtons buttons, BoxIcon icon) override
    {
        const char* kind = icon == BoxIcon::Question      ? "question "
                           : icon == BoxIcon::Information ? "information "
                                                          : "box ";
        setup_.journal.push_back(kind + std::string(text));
        return buttons == BoxButtons::Ok ? BoxAnswer::Ok : answer_;
    }

private:
    FakeSetup& setup_;
    BoxAnswer answer_;
};

} // namespace zarvok::test
