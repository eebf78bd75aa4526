/*
 * Drives the real Win32 shop dialog with scripted steps and checks its lists, notice, cash,
 * buttons and result. Each test seeds a game through ShopFixture, whose run() plays one step after
 * another while the modal dialog is open. A trade opens a quantity prompt on the same modal stack,
 * so in the trading test the steps alternate between the shop window and the prompt. Later steps
 * depend on the cash, holdings and selection left by earlier ones.
 */
#include "combat/ShopDialog.h"
#include "combat/ShopPresenter.h"
#include "resource.h"
#include "support/GameSetup.h"
#include "trading/QuantityPrompt.h"
#include "trading/QuantityPromptDialog.h"
#include "win/Controls.h"
#include "win/DialogKeys.h"
#include "win/DialogScript.h"

#include <gtest/gtest.h>

namespace zarvok::test {

namespace {

// Indices into game.arms, not list rows. An arm with ammo takes two store rows, so the numbers
// drift apart: knife fills row 0 and the four guns after it rows 1 to 8, which puts dynamite, arm
// 5, at row 9.
constexpr int knife = 0;
constexpr int pistol = 1;
constexpr int dynamite = 5;
constexpr int coat = 9;

// Rows of the store list, in its fixed order.
constexpr int knifeEntry = 0;
constexpr int pistolBulletEntry = 2;
constexpr int dynamiteEntry = 9;
constexpr int handGrenadeEntry = 10;
constexpr int areaDisrupterEntry = 13;

struct ShopFixture : GameFixture {
    explicit ShopFixture(std::int32_t cash)
    {
        setUpRunningGame(game, 9, cash);
        // Captures this, so the fixture must stay where it was constructed. Sharing the stack with
        // the shop lets the prompt run as a second modal on top of it.
        ports.onQuantity = [this](QuantityPromptPresenter& prompt) {
            return win32::runQuantityPromptDialog(stack, prompt);
        };
    }

    // Returns how the shop was closed: true for Done or Escape, false for the title bar. The
    // script must exist before runShopDialog, which does not return until a step has closed the
    // window. A step left unplayed fails the test.
    bool run(std::deque<DialogScript::Step> steps)
    {
        ShopPresenter shop(game);
        DialogScript script(std::move(steps));
        const bool done = win32::runShopDialog(stack, shop);
        EXPECT_TRUE(script.finished());
        return done;
    }

    win32::ModalStack stack;
};

// What a quantity prompt showed before it was answered. Equality compares all four texts, and the
// stream operator makes a mismatch readable in the test output.
struct Prompt {
    std::string caption;
    std::string message;
    std::string question;
    std::string number;
    friend bool operator==(const Prompt&, const Prompt&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Prompt& p)
    {
        return out << p.caption << " | " << p.message << " | " << p.question << " | " << p.number;
    }
};

// Reads the prompt, then answers it with `quantity`.
DialogScript::Step answer(Prompt& seen, const char* quantity)
{
    // Holds a reference to the caller's Prompt, which must therefore outlive the script run.
    return [&seen, quantity](HWND prompt) {
        // Must be read before the number is overwritten, or the suggested amount would be lost:
        // the bullet prompt would record 40 instead of 100.
        seen = {windowText(prompt), itemText(prompt, IDC_PROMPT_MESSAGE), itemText(prompt, IDC_PROMPT_QUESTION),
                itemText(prompt, IDC_PROMPT_NUMBER)};
        SetDlgItemTextA(prompt, IDC_PROMPT_NUMBER, quantity);
        press(prompt, IDOK);
    };
}

} // namespace

TEST(ShopDialog, OpensWithTheStoreAndYourArms)
{
    ShopFixture fixture(2000);
    fixture.game.arms[knife].owned = 2;
    // One owned and 90 rounds: this single entry yields two rows in the owned list, pistol and
    // pistol bullet.
    fixture.game.arms[pistol] = {1, 90};
    fixture.game.arms[dynamite].ammo = 10;
    fixture.game.arms[coat].owned = 1;
    // The checks use EXPECT because a failed ASSERT would return from the lambda before the final
    // press that closes the shop.
    fixture.run({[](HWND shop) {
        EXPECT_EQ(windowText(shop), "Shopping");
        EXPECT_EQ(listRows(shop, IDC_STORE_LIST), (Rows{
                                                      {"knife", "Weapon", "100"},
                                                      {"pistol", "Weapon", "500"},
                                                      {"pistol bullet", "Ammo", "5"},
                                                      {"shot gun", "Weapon", "2,500"},
                                                      {"shot gun shell", "Ammo", "5"},
                                                      {"machine gun", "Weapon", "4,000"},
                                                      {"machine gun bullet", "Ammo", "5"},
                                                      {"flame thrower", "Weapon", "7,500"},
                                                      {"gas canister", "Ammo", "200"},
                                                      {"dynamite", "Ammo", "250"},
                                                      {"hand grenade", "Ammo", "500"},
                                                      {"rocket launcher", "Weapon", "10,000"},
                                                      {"rocket", "Ammo", "500"},
                                                      {"area disrupter", "Weapon", "500,000"},
                                                      {"energy globe", "Ammo", "25,000"},
                                                      {"heavy leather coat", "Armor", "1,000"},
                                                      {"bullet proof vest", "Armor", "10,000"},
                                                  }));
        EXPECT_EQ(listRows(shop, IDC_MINE_LIST), (Rows{
                                                     {"knife", "Weapon", "2", "100"},
                                                     {"pistol", "Weapon", "1", "500"},
                                                     {"pistol bullet", "Ammo", "90", "5"},
                                                     {"dynamite", "Ammo", "10", "250"},
                                                     {"heavy leather coat", "Armor", "1", "1,000"},
                                                 }));
        EXPECT_EQ(itemText(shop, IDC_SHOP_CASH), "2,000");
        EXPECT_EQ(itemText(shop, IDC_SHOP_NOTICE), "");
        // No row is selected yet, so neither button has anything to act on.
        EXPECT_FALSE(isEnabled(shop, IDC_SHOP_BUY));
        EXPECT_FALSE(isEnabled(shop, IDC_SHOP_SELL));

        struct Case {
            int entry;
            const char* notice;
            bool buy;
        };
        // Order matters. The allowed rows follow refused ones, proving that the notice is cleared
        // again, and a refused row comes last so that its text is still showing for the colour
        // check below.
        constexpr Case cases[] = {
            {knifeEntry, "You already have a knife.", false},
            {pistolBulletEntry, "", true},
            {areaDisrupterEntry, "You can't afford that!", false},
            {handGrenadeEntry, "", true},
            {dynamiteEntry, "Your dynamite is maxed!", false},
        };
        for (const Case& c : cases) {
            selectListRow(shop, IDC_STORE_LIST, c.entry);
            EXPECT_EQ(itemText(shop, IDC_SHOP_NOTICE), c.notice) << c.entry;
            EXPECT_EQ(isEnabled(shop, IDC_SHOP_BUY), c.buy) << c.entry;
        }
        EXPECT_GT(paintedColours(GetDlgItem(shop, IDC_SHOP_NOTICE)).count(RGB(255, 0, 0)), 0u)
            << "the notice is not red";
        // Dropping the selection leaves the last notice standing.
        selectListRow(shop, IDC_STORE_LIST, -1);
        EXPECT_EQ(itemText(shop, IDC_SHOP_NOTICE), "Your dynamite is maxed!");

        selectListRow(shop, IDC_MINE_LIST, 3);
        EXPECT_TRUE(isEnabled(shop, IDC_SHOP_SELL));
        selectListRow(shop, IDC_MINE_LIST, -1);
        EXPECT_FALSE(isEnabled(shop, IDC_SHOP_SELL));
        press(shop, IDCANCEL);
    }});
}

TEST(ShopDialog, TradesKeepYourInventoryAndCashInStep)
{
    ShopFixture fixture(2000);
    Prompt bullets;
    Prompt blade;
    Prompt sale;
    const bool done = fixture.run({
        [](HWND shop) {
            selectListRow(shop, IDC_STORE_LIST, pistolBulletEntry);
            doubleClickListRow(shop, IDC_STORE_LIST, pistolBulletEntry);
        },
        answer(bullets, "40"),
        [](HWND shop) {
            EXPECT_EQ(listRows(shop, IDC_MINE_LIST), (Rows{{"pistol bullet", "Ammo", "40", "5"}}));
            EXPECT_EQ(itemText(shop, IDC_SHOP_CASH), "1,800");
            EXPECT_TRUE(isEnabled(shop, IDC_SHOP_BUY));
            selectListRow(shop, IDC_STORE_LIST, knifeEntry);
            // Buying the only knife allowed disables this button, so focus is placed on it first
            // to exercise the hand-over checked after the trade.
            SetFocus(GetDlgItem(shop, IDC_SHOP_BUY));
            press(shop, IDC_SHOP_BUY);
        },
        answer(blade, "1"),
        [](HWND shop) {
            EXPECT_EQ(listRows(shop, IDC_MINE_LIST),
                      (Rows{{"pistol bullet", "Ammo", "40", "5"}, {"knife", "Weapon", "1", "100"}}));
            EXPECT_EQ(itemText(shop, IDC_SHOP_CASH), "1,700");
            // The knife row stayed selected, so the notice and button must refresh from the trade
            // itself, without a new selection.
            EXPECT_EQ(itemText(shop, IDC_SHOP_NOTICE), "You already have a knife.");
            EXPECT_FALSE(isEnabled(shop, IDC_SHOP_BUY));
            // Windows does not move focus off a control that gets disabled, and keyboard input
            // would go nowhere if the dialog did not move it.
            EXPECT_EQ(GetFocus(), GetDlgItem(shop, IDC_STORE_LIST));
            // Owned rows follow the order of purchase here, so row 0 is the bullets, not the
            // knife.
            selectListRow(shop, IDC_MINE_LIST, 0);
            doubleClickListRow(shop, IDC_MINE_LIST, 0);
        },
        answer(sale, "40"),
        [](HWND shop) {
            EXPECT_EQ(listRows(shop, IDC_MINE_LIST), (Rows{{"knife", "Weapon", "1", "100"}}));
            // Selling all 40 removes the row. The knife moves up to row 0 but must not inherit the
            // selection, or Sell would stay enabled for the wrong item.
            EXPECT_EQ(selectedListRow(shop, IDC_MINE_LIST), -1);
            EXPECT_FALSE(isEnabled(shop, IDC_SHOP_SELL));
            EXPECT_EQ(itemText(shop, IDC_SHOP_CASH), "1,900");
            press(shop, IDCANCEL);
        },
    });
    EXPECT_TRUE(done);
    // Cash of 2,000 would pay for 400 bullets at 5 each, so the 100 offered comes from a limit
    // other than money.
    EXPECT_EQ(bullets, (Prompt{"Buying pistol bullet", "You can buy 100 pistol bullets for 5 each.", "How many to buy?",
                               "100"}));
    EXPECT_EQ(blade, (Prompt{"Buying knife", "You can buy 1 knife for 100.", "How many to buy?", "1"}));
    EXPECT_EQ(sale, (Prompt{"Selling pistol bullet", "You can sell 40 pistol bullets for $5 each.", "How many to sell?",
                            "40"}));
}

TEST(ShopDialog, DoneAndEscapeSayDoneTheTitleBarDoesNot)
{
    struct Case {
        const char* way;
        DialogScript::Step step;
        bool done;
    };
    // Standard dialog handling turns WM_CLOSE into IDCANCEL, the same command as Done and Escape,
    // so the shop has to tell the close box apart for the last case to give false.
    const Case cases[] = {
        {"Done", [](HWND shop) { press(shop, IDCANCEL); }, true},
        {"Escape", [](HWND shop) { typeKey(shop, VK_ESCAPE); }, true},
        {"close box", [](HWND shop) { SendMessageA(shop, WM_SYSCOMMAND, SC_CLOSE, 0); }, false},
    };
    for (const Case& c : cases) {
        ShopFixture fixture(100);
        EXPECT_EQ(fixture.run({c.step}), c.done) << c.way;
    }
}

} // namespace zarvok::test
