/*
 * Drives the real hospital dialog over a prepared game, checking the price text, the OK button and
 * whether the player pays. Each test builds a fixture with given health and cash and hands run() a
 * step that acts inside the modal dialog. Slider moves are imitated by setting the position and
 * sending the matching WM_HSCROLL. The expected price is (100 - health)^3 - (100 - desired)^3, and
 * OK needs a price above zero that the cash covers.
 */
#include "combat/HospitalDialog.h"
#include "combat/HospitalPresenter.h"
#include "resource.h"
#include "support/GameSetup.h"
#include "win/Controls.h"
#include "win/DialogKeys.h"
#include "win/DialogScript.h"

#include <gtest/gtest.h>

namespace zarvok::test {

namespace {

struct HospitalFixture : GameFixture {
    HospitalFixture(std::int32_t health, std::int32_t cash)
    {
        setUpRunningGame(game, 14, cash);
        // Health is written after the setup call, so the value asked for is the one that stays.
        game.state.health = health;
    }

    bool run(DialogScript::Step step)
    {
        // The script must be in place first, because the dialog call returns only after the step
        // has closed the dialog.
        DialogScript script({std::move(step)});
        win32::ModalStack stack;
        const bool paid = win32::runHospitalDialog(stack, hospital);
        EXPECT_TRUE(script.finished());
        return paid;
    }

    // Member initialisers run before the constructor's body, so the presenter already exists when
    // cash and health are set.
    HospitalPresenter hospital{game};
};

// Moves the pointer to `position`, then lets the slider report `code`. For
// a drag or a drop the report carries `carried` instead.
void slide(HWND dialog, int position, WORD code, WORD carried = 0)
{
    const HWND slider = GetDlgItem(dialog, IDC_HOSPITAL_SLIDER);
    // TBM_SETPOS does not notify the parent, so the scroll message is sent by hand. Only thumb
    // codes carry a position in the high word; for the others the dialog has to ask the slider.
    SendMessageA(slider, TBM_SETPOS, TRUE, position);
    SendMessageA(dialog, WM_HSCROLL, MAKEWPARAM(code, carried), reinterpret_cast<LPARAM>(slider));
}

} // namespace

// Health 50 and cash one dollar short of the full treatment, 50^3.
TEST(HospitalDialog, ThePriceFollowsEverySliderReport)
{
    HospitalFixture fixture(50, 124999);
    const bool paid = fixture.run([](HWND dialog) {
        EXPECT_EQ(windowText(dialog), "Hospital");
        EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_HOSPITAL_SLIDER, TBM_GETRANGEMIN, 0, 0), 0);
        EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_HOSPITAL_SLIDER, TBM_GETRANGEMAX, 0, 0), 100);
        EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_HOSPITAL_SLIDER, TBM_GETPOS, 0, 0), 50);
        EXPECT_EQ(itemText(dialog, IDC_HOSPITAL_CASH), "124,999");
        EXPECT_EQ(itemText(dialog, IDC_HOSPITAL_COST), "0");
        EXPECT_FALSE(isEnabled(dialog, IDOK));
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_HOSPITAL_SLIDER));

        typeKey(dialog, VK_RIGHT);
        EXPECT_EQ(itemText(dialog, IDC_HOSPITAL_COST), "7,351") << "50^3 - 49^3";
        EXPECT_TRUE(isEnabled(dialog, IDOK));

        struct Case {
            int position;
            WORD code;
            WORD carried;
            const char* cost;
            bool ok;
        };
        // The two thumb cases carry a position that differs from the slider's, which shows which
        // one is used: 99 costs 50^3 - 1^3 = 124,999, not the 125,000 of position 100. Position 75
        // costs 125,000 - 15,625 = 109,375. A price equal to the cash is still allowed, and the
        // last case leaves 99 chosen for the Return key below.
        constexpr Case cases[] = {
            {100, TB_ENDTRACK, 0, "125,000", false},
            {100, TB_THUMBTRACK, 99, "124,999", true},
            {60, TB_THUMBPOSITION, 40, "Hey man, we're into healing here, not killing!", false},
            {75, TB_PAGEUP, 0, "109,375", true},
            {50, TB_LINEDOWN, 0, "0", false},
            {99, TB_ENDTRACK, 0, "124,999", true},
        };
        for (const Case& c : cases) {
            slide(dialog, c.position, c.code, c.carried);
            EXPECT_EQ(itemText(dialog, IDC_HOSPITAL_COST), c.cost) << c.position << " code " << c.code;
            EXPECT_EQ(isEnabled(dialog, IDOK), c.ok) << c.position << " code " << c.code;
        }
        // The bar keeps showing the present health of 50 while the slider stands at 99.
        EXPECT_EQ(progressBar(dialog, IDC_HOSPITAL_HEALTH), (Bar{50, RGB(255, 128, 0)}));
        typeKey(dialog, VK_RETURN);
    });
    EXPECT_TRUE(paid);
    EXPECT_EQ(fixture.hospital.desiredHealth(), 99);
    EXPECT_EQ(fixture.hospital.cost(), 124999);
}

TEST(HospitalDialog, AGreyedOkDoesNotPay)
{
    HospitalFixture fixture(20, 1000);
    const bool paid = fixture.run([](HWND dialog) {
        EXPECT_EQ(progressBar(dialog, IDC_HOSPITAL_HEALTH), (Bar{20, RGB(255, 0, 0)}));
        slide(dialog, 100, TB_ENDTRACK);
        EXPECT_EQ(itemText(dialog, IDC_HOSPITAL_COST), "512,000");
        // Full treatment from 20 costs 80^3 = 512,000. Both the button and the Return key are
        // tried, as each could accept the dialog.
        press(dialog, IDOK);
        typeKey(dialog, VK_RETURN);
        EXPECT_TRUE(IsWindowVisible(dialog)) << "paid 512,000 out of 1,000";
        press(dialog, IDCANCEL);
    });
    EXPECT_FALSE(paid);
}

TEST(HospitalDialog, CancelEscapeAndTheCloseBoxDecline)
{
    const DialogScript::Step ways[] = {
        [](HWND dialog) { press(dialog, IDCANCEL); },
        [](HWND dialog) { typeKey(dialog, VK_ESCAPE); },
        [](HWND dialog) { SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); },
    };
    for (const auto& way : ways) {
        // Each way of leaving gets a fresh game, and the slider is moved first so that a treatment
        // is chosen but declined.
        HospitalFixture fixture(80, 5000);
        EXPECT_FALSE(fixture.run([&](HWND dialog) {
            slide(dialog, 90, TB_ENDTRACK);
            way(dialog);
        }));
    }
}

} // namespace zarvok::test
