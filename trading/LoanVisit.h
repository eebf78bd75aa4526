#pragma once

#include "resource.h"

#include <string>
#include <string_view>

namespace zarvok {

class Game;

// How a visit ended: by the dialog result its window returns, a button's
// control id.
enum class VisitEnd : int {
    Repay = IDC_REPAY_LOAN,
    DontPay = IDC_DONT_PAY,
    Closed = 2, // the Close button or a close request (IDCANCEL)
    NotShown = -1,
};

class VisitView {
public:
    virtual ~VisitView() = default;
    virtual void setTitle(std::string_view title) = 0;
    // The shark's icon resource.
    virtual void setIcon(int icon) = 0;
    virtual void setStory(std::string_view story) = 0;
    virtual void enableButtons(bool repay, bool dontPay, bool close) = 0;
};

// The logic of an overdue shark's visit (dialog 105). Opening it does the
// talking or the beating; the buttons then only say how the visit ended.
class VisitPresenter {
public:
    VisitPresenter(Game& game, int shark) : game_(game), shark_(shark) {}

    void open(VisitView& view);
    int shark() const { return shark_; }
    bool repayEnabled() const { return repay_; }
    bool dontPayEnabled() const { return dontPay_; }
    bool closeEnabled() const { return close_; }

private:
    Game& game_;
    int shark_;
    bool repay_ = true;
    bool dontPay_ = true;
    bool close_ = false;
};

// Runs the visit of `shark`.
VisitEnd loanVisit(Game& game, int shark);

} // namespace zarvok
