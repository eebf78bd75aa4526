/*
 * Checks the hospital dialog from the price formula up to the payment. HospitalPresenter is driven
 * through a recording view that shares one list of lines with the fake ports, so a test compares
 * sounds and dialog updates in a single sequence. take() is called after opening so that later
 * checks see only what a slide or the closing added. The last tests go through visitHospital,
 * where the result of the onHospital callback decides whether the treatment is paid for.
 */
#include "combat/HospitalPresenter.h"
#include "rules/InfoLog.h"
#include "support/GameSetup.h"

#include <gtest/gtest.h>

namespace zarvok::test {
namespace {

using Lines = std::vector<std::string>;

// Writes what the dialog shows into the ports' lines, after any sound.
class RecordingHospitalView : public HospitalView {
public:
    // Keeps a reference, not a copy: the list must outlive the view, and whoever else writes to it
    // shares the order.
    explicit RecordingHospitalView(Lines& lines) : lines_(lines) {}

    void setSliderRange(int low, int high) override
    {
        lines_.push_back("range " + std::to_string(low) + " " + std::to_string(high));
    }
    void setSliderPosition(int position) override { lines_.push_back("slider " + std::to_string(position)); }
    void setCash(std::string_view cash) override { lines_.push_back("cash " + std::string(cash)); }
    void showHealth(const HealthShown& shown) override
    {
        lines_.push_back("health " + std::to_string(shown.health) + " in " + styleText({shown.colour}));
    }
    void setCost(std::string_view cost) override { lines_.push_back("cost " + std::string(cost)); }
    void enableOk(bool enabled) override { lines_.push_back(enabled ? "ok on" : "ok off"); }

private:
    Lines& lines_;
};

// Starts with "cost " because the refusal arrives through setCost, in the place of a price.
const std::string refusal = "cost Hey man, we're into healing here, not killing!";

// A running game at `health` with `cash` in hand.
struct HospitalRig {
    // Health is written after the setup, so the value the test asks for is the one that stands.
    HospitalRig(std::int32_t health, std::int32_t cash)
    {
        setUpRunningGame(game, 5, cash);
        game.state.health = health;
    }

    // Declared first because game and view are both built from it; members are initialised in this
    // order and destroyed in reverse.
    FakePorts ports;
    Game game{ports.ports()};
    RecordingHospitalView view{ports.lines};
};

} // namespace

// The damage is 100 minus the health, and the price is the old damage cubed minus the new one
// cubed. From 50 to 75 that is 125000 - 15625 = 109375; from 50 down to 40 it is 125000 - 216000 =
// -91000.
TEST(TreatmentCost, IsTheDifferenceOfTheCubesOfTheDamage)
{
    struct Case {
        std::int32_t health;
        std::int32_t desired;
        std::int32_t cost;
    };
    const Case cases[] = {
        {90, 100, 1000},     {75, 100, 15625},  {50, 100, 125000}, {25, 100, 421875},   {1, 100, 970299},
        {0, 100, 1000000},   {50, 75, 109375},  {50, 50, 0},       {50, 40, -91000},    {100, 0, -1000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(treatmentCost(c.health, c.desired), c.cost) << c.health << " to " << c.desired;
}

TEST(Hospital, OpensWithTheSliderAtTheCurrentHealthAndNothingToPay)
{
    HospitalRig rig(50, 200000);
    HospitalPresenter hospital(rig.game);
    hospital.open(rig.view);
    EXPECT_EQ(rig.ports.take(), (Lines{"sound 203", "range 0 100", "slider 50", "cash 200,000", "health 50 in 255,128,0", "ok off",
                                       "cost 0"}));
    EXPECT_EQ(hospital.desiredHealth(), 50);
    EXPECT_FALSE(hospital.okEnabled());
}

TEST(Hospital, OkNeedsAPositiveCostThatTheCashInHandCovers)
{
    HospitalRig rig(50, 124999);
    // The bank could pay for everything, yet 125,000 is still refused below: only the cash in hand
    // counts.
    rig.game.state.bank = 1000000;
    HospitalPresenter hospital(rig.game);
    hospital.open(rig.view);
    rig.ports.take();

    struct Case {
        int position;
        Lines shown;
        std::int32_t desired;
    };
    // Positions outside 0 to 100 are clamped before pricing, so 150 costs the same as 100, and -5
    // gives a desired health of 0.
    const Case cases[] = {
        {100, {"ok off", "cost 125,000"}, 100},
        {99, {"ok on", "cost 124,999"}, 99}, // 50^3 - 1^3: exactly the cash
        {50, {"ok off", "cost 0"}, 50},
        {49, {"ok off", refusal}, 49},
        {150, {"ok off", "cost 125,000"}, 100},
        {-5, {"ok off", refusal}, 0},
    };
    for (const Case& c : cases) {
        hospital.slide(c.position);
        EXPECT_EQ(rig.ports.take(), c.shown) << c.position;
        EXPECT_EQ(hospital.desiredHealth(), c.desired) << c.position;
        EXPECT_EQ(hospital.okEnabled(), c.shown.front() == "ok on") << c.position;
    }
}

TEST(Hospital, AtFullHealthNoPositionCanBeBought)
{
    // With this much cash, a disabled OK can only come from the price, which is negative below 100
    // and zero at 100.
    HospitalRig rig(100, 2000000000);
    HospitalPresenter hospital(rig.game);
    hospital.open(rig.view);
    rig.ports.take();
    for (int position = 0; position <= 100; ++position) {
        hospital.slide(position);
        EXPECT_EQ(rig.ports.take(), (Lines{"ok off", position < 100 ? refusal : "cost 0"})) << position;
    }
}

TEST(Hospital, OkPaysAfterTheDialogHasClosed)
{
    HospitalRig rig(50, 200000);
    rig.ports.onHospital = [&](HospitalPresenter& hospital) {
        hospital.open(rig.view);
        hospital.slide(75);
        // Sliding only previews: cash and status must stay untouched while the dialog is open.
        EXPECT_EQ(rig.game.state.cash, 200000);
        EXPECT_EQ(rig.ports.statusRefreshes, 0);
        rig.ports.take();
        return true;
    };
    visitHospital(rig.game);
    EXPECT_EQ(rig.game.state.cash, 200000 - 109375);
    EXPECT_EQ(rig.game.state.health, 75);
    // The dialog's own lines were taken inside the callback, so this sound belongs to the payment.
    EXPECT_EQ(rig.ports.take(), Lines{"sound 201"});
    EXPECT_EQ(rig.ports.statusRefreshes, 1);
    EXPECT_EQ(rig.ports.status.cash, "90,625");
    EXPECT_EQ(rig.ports.status.health, (HealthShown{75, {255, 128, 0}}));
}

TEST(Hospital, CancelChangesNothing)
{
    HospitalRig rig(50, 200000);
    rig.ports.onHospital = [&](HospitalPresenter& hospital) {
        hospital.open(rig.view);
        hospital.slide(75);
        rig.ports.take();
        return false;
    };
    visitHospital(rig.game);
    EXPECT_EQ(rig.game.state.cash, 200000);
    EXPECT_EQ(rig.game.state.health, 50);
    EXPECT_TRUE(rig.ports.take().empty());
    EXPECT_EQ(rig.ports.statusRefreshes, 0);
}

} // namespace zarvok::test
