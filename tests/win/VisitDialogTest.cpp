/*
 * Runs the loan shark's visit dialog against a prepared game and checks its text, its enabled
 * buttons, its focus and the VisitEnd it returns. VisitFixture builds a game with one overdue
 * loan, and its run method opens the dialog while a DialogScript plays the steps a test supplies.
 * Checks on the window sit inside those steps, because the window is there only while the modal
 * call runs; checks on the result and the game follow it.
 */
#include "resource.h"
#include "support/GameSetup.h"
#include "trading/LoanVisit.h"
#include "trading/VisitDialog.h"
#include "win/Controls.h"
#include "win/DialogKeys.h"
#include "win/DialogScript.h"

#include <gtest/gtest.h>

#include <vector>

namespace zarvok::test {

namespace {

// The enabled state of the three buttons as one value, so that a test compares them in a single
// expectation, such as {false, true, false} when Don't Pay alone is open.
struct Buttons {
    bool repay;
    bool dontPay;
    bool close;
    friend bool operator==(const Buttons&, const Buttons&) = default;
};

Buttons buttonsOf(HWND visit)
{
    return {isEnabled(visit, IDC_REPAY_LOAN), isEnabled(visit, IDC_DONT_PAY), isEnabled(visit, IDCANCEL)};
}

// The icon drawn on white, pixel by pixel.
std::vector<COLORREF> iconPixels(HICON icon)
{
    constexpr int size = 32;
    const Canvas canvas(size, size);
    DrawIconEx(canvas.dc(), 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    return canvas.pixels();
}

std::vector<COLORREF> resourceIconPixels(int id)
{
    // LoadIconA hands out a shared icon, so it is not destroyed here.
    const HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
    return iconPixels(icon);
}

// A game in which one shark is due to call, with debt, cash and health chosen so that a test can
// steer the visit to a particular outcome.
struct VisitFixture : GameFixture {
    // Shark `shark` overdue by `overdue` days on a debt of `debt`.
    VisitFixture(int shark, std::int32_t overdue, std::int32_t debt, std::int32_t cash, std::int32_t health = 100)
        : shark(shark)
    {
        // The general setup comes first, so that the health, loan and seed set below are the ones
        // the visit sees.
        setUpRunningGame(game, 12, cash);
        game.state.health = health;
        // The last value is the shark's own term plus the days overdue, so an `overdue` of 2 means
        // two days past the term whichever shark is chosen.
        game.loans[shark] = {debt, 0, loanSharks[shark].days + overdue};
        // A fixed seed makes the draws repeatable, which the beating test relies on for its exact
        // number of points.
        game.random.seed(0);
    }

    // The script has to exist before the modal call, and finished() is checked after it to catch
    // steps that did not run.
    VisitEnd run(std::deque<DialogScript::Step> steps)
    {
        VisitPresenter visit(game, shark);
        DialogScript script(std::move(steps));
        win32::ModalStack stack;
        const VisitEnd button = win32::runVisitDialog(stack, visit);
        EXPECT_TRUE(script.finished());
        return button;
    }

    int shark;
};

} // namespace

TEST(VisitDialog, ATalkWithEnoughCashOffersRepaymentUnderTheSharksPicture)
{
    VisitFixture visit(2, 2, 1000, 2000);
    // Kept outside the step so that the handle can be tested again once the dialog is gone.
    HICON shown = nullptr;
    const VisitEnd button = visit.run({[&](HWND dialog) {
        EXPECT_EQ(windowText(dialog), "Laughing Max visits");
        EXPECT_EQ(itemText(dialog, IDC_VISIT_STORY),
                  "Laughing Max and his boys have stopped by!\r\nGood thing you have enough cash on hand.");
        EXPECT_EQ(buttonsOf(dialog), (Buttons{true, true, false}));
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_REPAY_LOAN));
        shown = reinterpret_cast<HICON>(SendDlgItemMessageA(dialog, IDC_VISIT_ICON, STM_GETICON, 0, 0));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(iconPixels(shown), resourceIconPixels(203));
        press(dialog, IDC_REPAY_LOAN);
    }});
    EXPECT_EQ(button, VisitEnd::Repay);
    // GetIconInfo fails for a destroyed icon, so a failure here shows that the visit released its
    // picture.
    ICONINFO info{};
    EXPECT_FALSE(GetIconInfo(shown, &info)) << "the shark's icon outlived the visit";
}

TEST(VisitDialog, WithoutTheCashOnlyDontPayIsOpen)
{
    VisitFixture visit(4, 1, 5000, 100);
    const VisitEnd button = visit.run({[](HWND dialog) {
        EXPECT_EQ(windowText(dialog), "Zezazuz visits");
        EXPECT_EQ(itemText(dialog, IDC_VISIT_STORY),
                  "Zezazuz and his boys have stopped by!\r\nLooks like you don't have enough money to repay him...");
        EXPECT_EQ(buttonsOf(dialog), (Buttons{false, true, false}));
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_DONT_PAY));
        // The greyed button is pressed first and must leave the dialog open; the second press then
        // ends it.
        press(dialog, IDC_REPAY_LOAN);
        EXPECT_TRUE(IsWindowVisible(dialog)) << "a greyed Repay Loan paid";
        press(dialog, IDC_DONT_PAY);
    }});
    EXPECT_EQ(button, VisitEnd::DontPay);
}

TEST(VisitDialog, AFatalBeatingLeavesOnlyClose)
{
    // Seed 0 draws 38 first: 38 % 25 = 13 points on the fourth day overdue.
    VisitFixture visit(0, 4, 1000, 5000, 13);
    // Health starts at 13 and the beating takes 13, so it lands on exactly 0. The cash of 5000
    // would cover the debt of 1000, yet Repay Loan must be closed to a dead player.
    const VisitEnd button = visit.run({[](HWND dialog) {
        EXPECT_EQ(itemText(dialog, IDC_VISIT_STORY),
                  "Odd Lenny and his boys have stopped by!\r\nOh oh, looks like they've killed you!");
        EXPECT_EQ(buttonsOf(dialog), (Buttons{false, false, true}));
        typeKey(dialog, VK_RETURN);
    }});
    EXPECT_EQ(button, VisitEnd::Closed);
    EXPECT_EQ(visit.game.state.health, 0);
}

TEST(VisitDialog, EscapeAndACloseRequestCountAsClose)
{
    const std::deque<DialogScript::Step> ways{
        [](HWND dialog) { typeKey(dialog, VK_ESCAPE); },
        [](HWND dialog) { SendMessageA(dialog, WM_CLOSE, 0, 0); },
    };
    // Each way gets a new fixture, so the second visit starts from the same health and seed as the
    // first.
    for (const auto& way : ways) {
        VisitFixture visit(1, 3, 800, 900);
        EXPECT_EQ(visit.run({way}), VisitEnd::Closed);
    }
}

} // namespace zarvok::test
