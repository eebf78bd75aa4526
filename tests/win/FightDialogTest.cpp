/*
 * Plays whole fights in the real dialog and checks what the player would see after each action. A
 * test seeds the game's random numbers, so the enemy and the rolls are known beforehand, then
 * gives its steps to FightFixture::run, which opens the dialog and returns the outcome once it has
 * closed. The steps run inside the dialog's own message loop and read the window through small
 * helpers that return comparable, printable values. Their order matters, because each exchange
 * uses up random numbers and changes the state that the next check sees.
 */
#include "combat/FightDialog.h"
#include "combat/FightPresenter.h"
#include "resource.h"
#include "support/GameSetup.h"
#include "trading/QuantityPrompt.h"
#include "trading/QuantityPromptDialog.h"
#include "win/Controls.h"
#include "win/DialogKeys.h"
#include "win/DialogScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <richedit.h>

#include <vector>

namespace zarvok::test {

namespace {

// Indexes into game.arms, not rows of the list. The list shows the highest index first, so the
// pistol is at row 1 below the dynamite, but at row 0 when only pistol and knife are there.
constexpr int knife = 0;
constexpr int pistol = 1;
constexpr int dynamite = 5;

// True means enabled. A failed comparison prints five digits in this order: 11100 is a fight under
// way with no weapon selected.
struct Buttons {
    bool surrender;
    bool run;
    bool bribe;
    bool fight;
    bool close;
    friend bool operator==(const Buttons&, const Buttons&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Buttons& b)
    {
        return out << b.surrender << b.run << b.bribe << b.fight << b.close;
    }
};

Buttons buttonsOf(HWND fight)
{
    return {isEnabled(fight, IDC_SURRENDER), isEnabled(fight, IDC_RUN), isEnabled(fight, IDC_BRIBE),
            isEnabled(fight, IDC_FIGHT), isEnabled(fight, IDOK)};
}

// A log line with its look: "auto" or "r,g,b", then "+bold".
struct LogLine {
    std::string text;
    std::string style;
    friend bool operator==(const LogLine&, const LogLine&) = default;
    friend std::ostream& operator<<(std::ostream& out, const LogLine& line)
    {
        return out << '[' << line.style << "] " << line.text;
    }
};

// The log's paragraphs, however the control wraps them, each with the format
// of its first character.
std::vector<LogLine> logLines(HWND fight)
{
    const HWND log = GetDlgItem(fight, IDC_FIGHT_LOG);
    const std::string all = windowText(log);
    std::vector<LogLine> lines;
    for (std::size_t start = 0; start < all.size();) {
        // Without a further line break the search gives npos, which is cut to the text's size, and
        // the next start then lies past the end and stops the loop. For "ab\r\ncd" the ranges are
        // 0 to 2 and 4 to 6. A range of no length is an empty paragraph and is left out.
        const std::size_t end = std::min(all.find("\r\n", start), all.size());
        if (end > start) {
            SendMessageA(log, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
            CHARFORMATA format{};
            // The control tells by this size which version of the structure it was given, so it is
            // set before the message goes out.
            format.cbSize = sizeof format;
            SendMessageA(log, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
            // With the automatic colour in force crTextColor does not say what is drawn, so the
            // flag is tested first.
            std::string style = (format.dwEffects & CFE_AUTOCOLOR)
                                    ? "auto"
                                    : std::to_string(GetRValue(format.crTextColor)) + "," +
                                          std::to_string(GetGValue(format.crTextColor)) + "," +
                                          std::to_string(GetBValue(format.crTextColor));
            if (format.dwEffects & CFE_BOLD)
                style += "+bold";
            lines.push_back({all.substr(start, end - start), style});
        }
        start = end + 2;
    }
    return lines;
}

Rows weaponRows(HWND fight)
{
    return listRows(fight, IDC_WEAPON_LIST);
}

struct FightFixture : GameFixture {
    explicit FightFixture(std::uint32_t seed)
    {
        setUpRunningGame(game, 5, 1000);
        // Seeding comes after the setup, so numbers drawn there cannot shift the rolls that the
        // tests work out.
        game.random.seed(seed);
        // Answers the bribe with the real prompt, owned by the fight.
        ports.onQuantity = [this](QuantityPromptPresenter& prompt) {
            return win32::runQuantityPromptDialog(stack, prompt);
        };
    }

    FightOutcome run(std::deque<DialogScript::Step> steps)
    {
        FightPresenter fight(game);
        // The script must exist before the dialog opens, as its hook catches the activation that
        // starts the first step. The dialog call returns only when the fight has ended, so steps
        // still waiting by then fail the test.
        DialogScript script(std::move(steps));
        const FightOutcome result = win32::runFightDialog(stack, fight);
        EXPECT_TRUE(script.finished());
        return result;
    }

    // Shared by the fight and the bribe prompt, which is how the prompt comes to be owned by the
    // fight's window.
    win32::ModalStack stack;
};

} // namespace

// Seed 86 at the lowest rank: 319 % 80 = 79 picks the swat team; 14578 % 4 +
// 2 = 4 of them. The pistol rolls 7498 % 101 + 1 = 25 (< 45): one dies, and
// the three left hit twice (rolls 1 and 19 < 25) for 17 + 23 = 40. The second
// shot rolls 8 and kills again; the two left roll 46 and 75 and miss.
TEST(FightDialog, AWeaponFightShowsEachExchange)
{
    FightFixture fixture(86);
    fixture.game.arms[knife].owned = 1;
    fixture.game.arms[pistol] = {1, 2};
    fixture.game.arms[dynamite].ammo = 3;
    const FightOutcome result = fixture.run({[](HWND fight) {
        EXPECT_EQ(windowText(fight), "Fighting the swat team");
        EXPECT_EQ(itemText(fight, IDC_ENEMY), "the swat team");
        EXPECT_EQ(itemText(fight, IDC_LEFT), "4");
        EXPECT_EQ(logLines(fight),
                  (std::vector<LogLine>{{"You have encountered the swat team! There are 4 of them!", "255,0,0+bold"}}));
        EXPECT_EQ(progressBar(fight, IDC_FIGHT_HEALTH), (Bar{100, RGB(0, 128, 0)}));
        EXPECT_EQ(weaponRows(fight), (Rows{{"dynamite", "3"}, {"pistol", "2"}, {"knife", "N/A"}}));
        // Fight waits for a selected weapon and Close for the end of the fight, so both start out
        // greyed.
        EXPECT_EQ(buttonsOf(fight), (Buttons{true, true, true, false, false}));
        EXPECT_EQ(GetFocus(), GetDlgItem(fight, IDC_WEAPON_LIST));

        selectListRow(fight, IDC_WEAPON_LIST, 1);
        EXPECT_EQ(buttonsOf(fight), (Buttons{true, true, true, true, false}));
        press(fight, IDC_FIGHT);
        // An exchange replaces the log, so the greeting is gone from it.
        EXPECT_EQ(logLines(fight), (std::vector<LogLine>{
                                       {"You use your pistol.", "auto"},
                                       {"You killed 1 of them! Only 3 remain.", "0,128,0+bold"},
                                       {"You have been hit for 40 points of damage!", "255,0,0+bold"},
                                   }));
        EXPECT_EQ(itemText(fight, IDC_LEFT), "3");
        EXPECT_EQ(progressBar(fight, IDC_FIGHT_HEALTH), (Bar{60, RGB(255, 128, 0)}));
        EXPECT_EQ(weaponRows(fight), (Rows{{"dynamite", "3"}, {"pistol", "1"}, {"knife", "N/A"}}));
        EXPECT_EQ(buttonsOf(fight), (Buttons{true, true, true, true, false}));

        // press does not move the focus, so it is put on Fight by hand. This shot uses the last
        // round: the pistol leaves the list, Fight is greyed, and the focus has to go back to the
        // list or the keyboard would be stuck on a disabled button.
        SetFocus(GetDlgItem(fight, IDC_FIGHT));
        press(fight, IDC_FIGHT);
        EXPECT_EQ(logLines(fight), (std::vector<LogLine>{
                                       {"You use your pistol.", "auto"},
                                       {"You killed 1 of them! Only 2 remain.", "0,128,0+bold"},
                                       {"They attack you but miss!", "auto"},
                                   }));
        EXPECT_EQ(itemText(fight, IDC_LEFT), "2");
        EXPECT_EQ(weaponRows(fight), (Rows{{"dynamite", "3"}, {"knife", "N/A"}}));
        EXPECT_EQ(buttonsOf(fight), (Buttons{true, true, true, false, false}));
        EXPECT_EQ(GetFocus(), GetDlgItem(fight, IDC_WEAPON_LIST)) << "the focus stayed on the greyed Fight";
        // A close request ends the fight even while the Close button is greyed.
        SendMessageA(fight, WM_CLOSE, 0, 0);
    }});
    EXPECT_EQ(result, FightOutcome::Closed);
    // The first exchange took 40 of 100, and the second missed.
    EXPECT_EQ(fixture.game.state.health, 60);
}

// Seed 0: 38 % 80 picks a youth gang; 7719 % 3 + 1 = 1 of them. The knife
// rolls 2437 % 101 + 1 = 14 (< 35) and kills it.
TEST(FightDialog, KillingTheLastLeavesOnlyClose)
{
    FightFixture fixture(0);
    fixture.game.arms[knife].owned = 1;
    fixture.game.arms[pistol] = {1, 5};
    const FightOutcome result = fixture.run({[](HWND fight) {
        EXPECT_EQ(
            logLines(fight),
            (std::vector<LogLine>{{"You have encountered a youth gang! There is only one of them!", "255,0,0+bold"}}));
        EXPECT_EQ(itemText(fight, IDC_LEFT), "1");
        // Without dynamite the knife is at row 1. The row is selected first because the helper
        // sends the double click alone.
        selectListRow(fight, IDC_WEAPON_LIST, 1);
        doubleClickListRow(fight, IDC_WEAPON_LIST, 1);
        EXPECT_EQ(logLines(fight), (std::vector<LogLine>{
                                       {"You use your knife.", "auto"},
                                       {"You killed the remaining 1! They are all dead!", "0,128,0+bold"},
                                   }));
        EXPECT_EQ(itemText(fight, IDC_LEFT), "0");
        EXPECT_EQ(buttonsOf(fight), (Buttons{false, false, false, false, true}));
        EXPECT_EQ(GetFocus(), GetDlgItem(fight, IDOK));

        // The fight is over, so this double click must do nothing. Had the pistol fired, the list
        // would show 4 rounds in place of 5.
        selectListRow(fight, IDC_WEAPON_LIST, 0);
        doubleClickListRow(fight, IDC_WEAPON_LIST, 0);
        EXPECT_EQ(buttonsOf(fight), (Buttons{false, false, false, false, true}));
        EXPECT_EQ(weaponRows(fight), (Rows{{"pistol", "5"}, {"knife", "N/A"}}));
        // The focus is on Close, so Enter presses it and ends the dialog.
        typeKey(fight, VK_RETURN);
    }});
    EXPECT_EQ(result, FightOutcome::KilledAll);
}

// Seed 0 again: one youth gang member who wants 21238 % 500 + 500 = 738. The
// low offer is laughed at; the gang rolls 14 (< 20) but 8855 % 7 = 0 damage.
TEST(FightDialog, BribesAreAskedInAPromptOverTheFight)
{
    FightFixture fixture(0);
    HWND fightWindow = nullptr;
    const auto offer = [&](const char* amount) {
        // The step runs long after offer has returned, so it holds its own copy of amount.
        // fightWindow is held by reference, because it is still null when the steps are built and
        // is filled in by the first one.
        return [&fightWindow, amount](HWND prompt) {
            EXPECT_EQ(GetWindow(prompt, GW_OWNER), fightWindow);
            EXPECT_EQ(windowText(prompt), "Bribe");
            EXPECT_EQ(itemText(prompt, IDC_PROMPT_MESSAGE), "You have $1,000 to bribe them with.");
            EXPECT_EQ(itemText(prompt, IDC_PROMPT_QUESTION), "How much do you want to offer?");
            SetDlgItemTextA(prompt, IDC_PROMPT_NUMBER, amount);
            press(prompt, IDOK);
        };
    };
    // The fight becomes active again each time a prompt closes: that is
    // when its next step runs.
    const FightOutcome result = fixture.run({
        [&](HWND fight) {
            fightWindow = fight;
            // This call returns only after the prompt has closed. The offer of 737 therefore runs
            // in the middle of this step, and the lines below already see the answer to it.
            press(fight, IDC_BRIBE);
            EXPECT_EQ(logLines(fight), (std::vector<LogLine>{
                                           {"They laugh at your attempt!", "auto"},
                                           {"They attack you but miss!", "auto"},
                                       }));
            EXPECT_EQ(buttonsOf(fight), (Buttons{true, true, true, false, false}));
        },
        offer("737"),
        [](HWND fight) {
            press(fight, IDC_BRIBE);
            EXPECT_EQ(logLines(fight), (std::vector<LogLine>{{"They accept your bribe!", "0,128,0+bold"}}));
            EXPECT_EQ(buttonsOf(fight), (Buttons{false, false, false, false, true}));
            press(fight, IDOK);
        },
        offer("738"),
    });
    EXPECT_EQ(result, FightOutcome::Escaped);
    // The accepted offer is paid, 1,000 - 738 = 262; the refused 737 cost nothing.
    EXPECT_EQ(fixture.game.state.cash, 262);
}

TEST(FightDialog, OnlyCloseOrACloseRequestEndsIt)
{
    FightFixture fixture(0);
    const FightOutcome result = fixture.run({[](HWND fight) {
        // The dialog manager turns Escape into a cancel command and Enter into the default
        // button's, so both keys could end a dialog that did not refuse them.
        for (const WORD key : {WORD{VK_RETURN}, WORD{VK_ESCAPE}})
            typeKey(fight, key);
        // press sends the command itself, which a greyed button does not hold back, so the dialog
        // has to turn it down.
        press(fight, IDOK);
        EXPECT_TRUE(IsWindowVisible(fight)) << "the fight ended before Close was enabled";
        EXPECT_EQ(buttonsOf(fight), (Buttons{true, true, true, false, false}));
        EXPECT_EQ(GetFocus(), GetDlgItem(fight, IDC_WEAPON_LIST)) << "the focus stayed on the greyed Fight";
        SendMessageA(fight, WM_CLOSE, 0, 0);
    }});
    EXPECT_EQ(result, FightOutcome::Closed);
}

} // namespace zarvok::test
