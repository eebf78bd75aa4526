/*
 * Plays encounters with scripted random numbers and checks the lines the player would see, in
 * order. One seed fixes which enemies are drawn, how many there are and what a bribe costs; a
 * second seed then fixes the rolls of an action. The recording view and the fake ports write into
 * one shared list of lines, and taking that list also empties it, so a check sees what happened
 * since the last one. The last tests go through runEncounter, which shows the dialog through a
 * callback and afterwards may search the bodies, and through searchBodies alone.
 */
#include "combat/Encounter.h"
#include "combat/EncounterState.h"
#include "combat/FightPresenter.h"
#include "rules/InfoLog.h"
#include "rules/MainLists.h"
#include "support/FakePorts.h"
#include "trading/QuantityPrompt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

namespace zarvok::test {
namespace {

using Lines = std::vector<std::string>;

// Seeds whose opening draws give a known group (enemy draw, size draw, bribe draw).
constexpr std::uint32_t threePolice = 43;  // 179 -> police; 11149 % 4 + 2 = 3; 2965 % 500 + 500 = 965 a head
constexpr std::uint32_t oneTough = 2;      // 45 -> street toughs; 29216 % 2 + 1 = 1
constexpr std::uint32_t oneGangMember = 0; // 38 -> youth gang; 7719 % 3 + 1 = 1
constexpr std::uint32_t thirteenRats = 12; // 77 -> sewer rats; 5628 % 10 + 5 = 13

// A dialog log line is recorded as the log's name, its style and its text, so these prefixes have
// to match the name that RecordingFightView gives its log.
const std::string plain = "fight-log auto ";
const std::string redBold = "fight-log 255,0,0+bold ";
const std::string greenBold = "fight-log 0,128,0+bold ";

// Writes what the dialog shows into the ports' lines, so that sounds, log
// lines and control changes keep one order.
class RecordingFightView : public FightView {
public:
    // Both the view and its log append to the caller's list and do not own it, so the list has to
    // outlive them.
    explicit RecordingFightView(Lines& lines) : lines_(lines), log_(lines, "fight-log") {}

    void setTitle(std::string_view title) override { lines_.push_back("title " + std::string(title)); }
    void setEnemyName(std::string_view name) override { lines_.push_back("enemy " + std::string(name)); }
    void setLeft(std::int32_t remaining) override { lines_.push_back("left " + std::to_string(remaining)); }
    void showHealth(const HealthShown& shown) override
    {
        lines_.push_back("health " + std::to_string(shown.health) + " in " + styleText({shown.colour}));
    }
    void showButtons(const FightButtons& buttons) override { lines_.push_back(buttonsLine(buttons)); }
    void showWeapons(const std::vector<WeaponRow>& shown) override
    {
        // The full rows are kept for tests that look at names and ammunition; the recorded line
        // carries just the table numbers, in the order shown.
        rows = shown;
        std::string line = "weapons";
        for (const WeaponRow& row : shown)
            line += " " + std::to_string(row.row);
        lines_.push_back(line);
    }
    void showAmmo(int row, std::string_view ammo) override
    {
        lines_.push_back("ammo " + std::to_string(row) + " " + std::string(ammo));
    }
    LogPort& log() override { return log_; }
    void repaintLog() override { lines_.push_back("repaint"); }

    // Names the enabled buttons alone, in a fixed order: "buttons run bribe" means that surrender,
    // fight and close are off.
    static std::string buttonsLine(const FightButtons& buttons)
    {
        std::string line = "buttons";
        const std::pair<bool, const char*> named[] = {{buttons.surrender, " surrender"}, {buttons.run, " run"},
                                                      {buttons.bribe, " bribe"},         {buttons.fight, " fight"},
                                                      {buttons.close, " close"}};
        for (const auto& [enabled, name] : named)
            if (enabled)
                line += name;
        return line;
    }

    std::vector<WeaponRow> rows;

private:
    Lines& lines_;
    FakePorts::Log log_;
};

Lines concat(Lines head, const Lines& tail)
{
    // The head is taken by value, so lists shared by several cases stay unchanged.
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// A game at full health with 5,000 in cash and the fight dialog ready to open.
struct FightFixture {
    FightFixture()
    {
        game.state.health = 100;
        game.state.cash = 5000;
    }

    // Opens the dialog on the group that `seed` draws and forgets what it showed.
    void open(std::uint32_t seed, std::int32_t rank = 0)
    {
        // The order counts: opening draws the group from the seed and sizes it by the rank. Arms
        // must be set before this call too, since opening builds the weapon list.
        game.state.rank = rank;
        game.random.seed(seed);
        fight.open(view);
        ports.take();
    }

    // Runs one action with its draws starting from `seed`: what it showed.
    Lines act(std::uint32_t seed, void (FightPresenter::*action)())
    {
        // Seeding again makes the action's rolls independent of how many draws the opening used.
        game.random.seed(seed);
        (fight.*action)();
        return ports.take();
    }

    // Members are built in this order: the references need the fixture, the view needs the ports'
    // lines and the presenter needs the game.
    GameFixture fixture;
    Game& game = fixture.game;
    FakePorts& ports = fixture.ports;
    RecordingFightView view{ports.lines};
    FightPresenter fight{game};
};

// Serves tests with one scenario. Table-driven tests make a FightFixture per case instead, so that
// health, cash and arms start afresh each time.
class FightTest : public ::testing::Test, protected FightFixture {};

// The first draw is reduced modulo 80, the sum of the weights, and the weights are walked until it
// falls inside one. The ranges are 0-14, 15-29, 30-44, 45-59, 60-62, 63-69, 70-74, 75-77 and
// 78-79, so 14 still picks enemy 0 and 15 picks enemy 1.
TEST(Encounter, PickEnemyWalksTheWeightsInTableOrder)
{
    // Each seed's first draw % 80 sits on one edge of an enemy's range.
    const struct {
        std::uint32_t seed;
        int r;
        int enemy;
    } cases[] = {
        {2095, 0, 0},  {17, 14, 0},   {42, 15, 1},  {683, 29, 1},   {22, 30, 2},  {1790, 44, 2},
        {2, 45, 3},    {31, 59, 3},   {570, 60, 4}, {1918, 62, 4},  {32, 63, 5},  {34, 69, 5},
        {1357, 70, 6}, {11, 74, 6},   {1726, 75, 7}, {12, 77, 7},   {747, 78, 8}, {37, 79, 8},
    };
    for (const auto& c : cases) {
        GameFixture fixture;
        fixture.game.random.seed(c.seed);
        EXPECT_EQ(pickEnemy(fixture.game), c.enemy) << "seed " << c.seed << ", r " << c.r;
    }
}

TEST_F(FightTest, OpeningShowsTheGroupAndListsUsableArmsInReverseTableOrder)
{
    // Each pair is the number owned, then the ammunition. A gun needs both to be listed, the knife
    // just itself, and dynamite or grenades need ammunition; the vest is no weapon. That leaves 5,
    // 2 and 0.
    game.arms[0] = {1, 0};  // knife
    game.arms[1] = {1, 0};  // pistol without bullets
    game.arms[2] = {1, 5};  // shot gun
    game.arms[3] = {0, 50}; // machine gun bullets without the gun
    game.arms[5] = {0, 2};  // dynamite
    game.arms[6] = {1, 0};  // no hand grenades
    game.arms[10] = {1, 0}; // bullet proof vest
    game.random.seed(threePolice);

    fight.open(view);

    EXPECT_EQ(ports.take(), (Lines{
                                "health 100 in 0,128,0",
                                "title Fighting the police",
                                "enemy the police",
                                "sound 204",
                                "left 3",
                                "buttons surrender run bribe",
                                "fight-log-clear",
                                redBold + "You have encountered the police! There are 3 of them!",
                                "weapons 5 2 0",
                            }));
    EXPECT_EQ(view.rows, (std::vector<WeaponRow>{{5, "dynamite", "2"}, {2, "shot gun", "5"}, {0, "knife", "N/A"}}));
    EXPECT_EQ(fight.encounter().bribePerHead, 965);
    // Nothing is selected at first, which is why the button line above lacks fight.
    EXPECT_FALSE(fight.selectedWeapon());
}

// The size is draw % b + b / 2. For police b is 4 times rank + 1, so at rank 5 it is 24, and 4582
// % 24 + 12 gives 22 + 12 = 34. For the dogs and rats b does not grow with rank.
TEST(Fight, GroupSizeGrowsWithRankOnlyForEnemiesThatCarryMoney)
{
    const struct {
        std::uint32_t seed;
        std::int32_t rank;
        std::int32_t size;
        std::string opening;
        FightButtons buttons;
        bool sound;
    } cases[] = {
        // 29216 % 2 + 1
        {oneTough, 0, 1, "You have encountered some street toughs! There is only one of them!", {true, true, true}, false},
        // b = 4 * 6 = 24: 4582 % 24 + 12
        {18, 5, 34, "You have encountered the police! There are 34 of them!", {true, true, true}, true},
        // b stays 5: 16899 % 5 + 2
        {10, 5, 6, "You have encountered a group of wild dogs! There are 6 of them!", {false, true, false}, false},
        // b stays 10: 5628 % 10 + 5
        {thirteenRats, 3, 13, "You have encountered a pack of sewer rats! There are 13 of them!", {false, true, false}, false},
    };
    for (const auto& c : cases) {
        FightFixture f;
        f.game.state.rank = c.rank;
        f.game.random.seed(c.seed);
        f.fight.open(f.view);

        const Lines lines = f.ports.take();
        EXPECT_EQ(f.fight.encounter().startCount, c.size) << c.opening;
        EXPECT_EQ(f.fight.encounter().remaining, c.size) << c.opening;
        // For the dogs and rats surrender and bribe stay disabled; running is the one button open
        // before a weapon is chosen.
        EXPECT_EQ(f.fight.buttons(), c.buttons) << c.opening;
        EXPECT_NE(std::find(lines.begin(), lines.end(), redBold + c.opening), lines.end()) << c.opening;
        EXPECT_EQ(std::find(lines.begin(), lines.end(), "sound 204") != lines.end(), c.sound) << c.opening;
    }
}

TEST_F(FightTest, FightIsEnabledOnlyWhileAListedWeaponIsSelected)
{
    game.arms[0] = {1, 0};
    game.arms[10] = {1, 0};
    open(threePolice);

    fight.selectWeapon(0);
    EXPECT_EQ(ports.take(), (Lines{"buttons surrender run bribe fight"}));
    // A refused selection leaves the old one in place and shows nothing: the single line checked
    // below comes from clearing the selection.
    fight.selectWeapon(10); // armour is never listed
    EXPECT_EQ(fight.selectedWeapon(), 0);
    fight.selectWeapon(std::nullopt);
    EXPECT_EQ(ports.take(), (Lines{"buttons surrender run bribe"}));

    // With nothing selected the attack is ignored: no text, no sound and no answer from the enemy.
    fight.useWeapon();
    EXPECT_TRUE(ports.take().empty());
}

// A run succeeds when draw % (enemies + 1) is 0, so one tough is escaped half the time. Success
// finishes the encounter: close is the one button left, and choosing a weapon afterwards does not
// enable fight.
TEST_F(FightTest, RunningAwayEndsTheFightForGood)
{
    game.arms[0] = {1, 0};
    open(oneTough);

    // 48 % 2 == 0
    EXPECT_EQ(act(3, &FightPresenter::tryRun), (Lines{
                                                   "fight-log-clear",
                                                   plain + "You try to run!",
                                                   "repaint",
                                                   "sound-wait 509",
                                                   greenBold + "You manage to lose them in the streets!",
                                                   "buttons close",
                                               }));
    EXPECT_EQ(fight.close(), FightOutcome::Escaped);

    fight.selectWeapon(0);
    EXPECT_FALSE(fight.buttons().fight);
}

// The divisor enemies + 1 is capped at 10, however many are chasing.
TEST_F(FightTest, RunningFromALargeGroupSucceedsOneTimeInTen)
{
    open(18, 5); // 34 police
    // 90 % 10 == 0, though 90 % 35 is not
    act(16, &FightPresenter::tryRun);
    EXPECT_EQ(fight.close(), FightOutcome::Escaped);
}

// A failed run hands the turn to the enemy. Armour is drawn first, then come the attack rolls and
// the damage, and the damage less the armour is taken from the health. Owning a coat therefore
// shifts the later draws: seed 21 hits for 5 without one, while with one the damage draw is 6,
// less 2 for the coat, which makes 4.
TEST(Fight, AFailedRunIsAnsweredByTheAttackThatArmourSoftens)
{
    const Lines failedRun{"fight-log-clear", plain + "You try to run!", "repaint", "sound-wait 509",
                          plain + "You are unable to shake them."};
    // The bar is green above 75 and red at 25 or below.
    const auto hitFor = [](int sound, int health, const std::string& points) {
        // The cases end above 75 or at 0, so two of the colours are enough here.
        const std::string band = health > 75 ? "0,128,0" : "255,0,0";
        return Lines{"sound " + std::to_string(sound), "health " + std::to_string(health) + " in " + band,
                     redBold + "You have been hit for " + points + " of damage!"};
    };
    const Lines missed{plain + "They attack you but miss!"};
    const struct {
        std::string name;
        std::uint32_t group;
        std::uint32_t seed;
        // Stored as arms 9 and 10 below; an empty pair means no such armour, and then no draw is
        // made for it.
        ArmsCount coat;
        ArmsCount vest;
        std::int32_t health;
        Lines attack;
        FightOutcome outcome;
    } cases[] = {
        // One tough: run 107 % 2 = 1; roll 4060 % 101 + 1 = 21 < 40; damage 3169 % 7 = 5.
        {"hit", oneTough, 21, {}, {}, 100, hitFor(501, 95, "5 points"), FightOutcome::Closed},
        // Run 211; roll 29; damage 17767 % 7 = 1.
        {"one point", oneTough, 53, {}, {}, 100, hitFor(501, 99, "1 point"), FightOutcome::Closed},
        // Run 815; roll 9936 % 101 + 1 = 39, just below 40; damage 13071 % 7 = 2.
        {"roll 39 hits", oneTough, 238, {}, {}, 100, hitFor(501, 98, "2 points"), FightOutcome::Closed},
        // Run 179; roll 11149 % 101 + 1 = 40 is not below 40.
        {"roll 40 misses", oneTough, 43, {}, {}, 100, missed, FightOutcome::Closed},
        // Run 97; roll 38 hits, but 15113 % 7 = 0 does no damage.
        {"hit for nothing", oneTough, 18, {}, {}, 100, missed, FightOutcome::Closed},
        // Run 107; coat 3 / 2 + 4060 % 3 = 2; roll 3169 % 101 + 1 = 39; damage 16246 % 7 = 6; net 4.
        {"coat", oneTough, 21, {1, 0}, {}, 100, hitFor(501, 96, "4 points"), FightOutcome::Closed},
        // Three police: run 185 % 4 = 1; coat 1 + 32645 % 3 = 3; two vests count once: 7 + 5926 % 15 = 8;
        // rolls 4, 17, 18 all below 20 with damage 9 + 3 + 6 = 18; net 18 - 11 = 7.
        {"coat and vests", threePolice, 45, {1, 0}, {2, 0}, 100, hitFor(502, 93, "7 points"), FightOutcome::Closed},
        {"death", oneTough, 21, {}, {}, 5, concat(hitFor(501, 0, "5 points"), {redBold + "YOU ARE DEAD!", "buttons close"}),
         FightOutcome::Dead},
    };
    for (const auto& c : cases) {
        FightFixture f;
        f.game.state.health = c.health;
        f.game.arms[9] = c.coat;
        f.game.arms[10] = c.vest;
        f.open(c.group);

        EXPECT_EQ(f.act(c.seed, &FightPresenter::tryRun), concat(failedRun, c.attack)) << c.name;
        // Closed means that the dialog was left with the fight undecided; Dead is the outcome when
        // the health reaches 0, as in 5 - 5.
        EXPECT_EQ(f.fight.close(), c.outcome) << c.name;
    }
}

// The button goes away and stays away, even when a later selection redraws the buttons. A second
// attempt is ignored: the same seed shows nothing, not even the enemy's attack.
TEST_F(FightTest, ARefusedSurrenderIsLostForTheEncounter)
{
    game.arms[0] = {1, 0};
    open(threePolice);

    // Roll 74 % 101 + 1 = 75 is not below 75; the rolls 76, 28, 41 all miss.
    EXPECT_EQ(act(11, &FightPresenter::trySurrender), (Lines{
                                                          "fight-log-clear",
                                                          plain + "You shout out that you surrender.",
                                                          "repaint",
                                                          plain + "Your surrender is not accepted!",
                                                          "buttons run bribe",
                                                          plain + "They attack you but miss!",
                                                      }));
    fight.selectWeapon(0);
    EXPECT_EQ(ports.take(), (Lines{"buttons run bribe fight"}));
    EXPECT_TRUE(act(11, &FightPresenter::trySurrender).empty());
}

// The police accept on a roll below 75 and take the goods held but neither cash nor health. With
// nothing held the text differs, and the outcome is Surrendered in both runs.
TEST(Fight, SurrenderToAnArrestingEnemyCostsTheGoodsOnly)
{
    const std::string seized = "They seize all your drugs! They arrest you and after a few hours in jail, you are let go.";
    const std::string clean = "They search you and find you are clean! A brief apology is mumbled.";
    for (const bool holding : {true, false}) {
        FightFixture f;
        if (holding) {
            f.game.goods[3].held = 5;
            f.game.goods[7].held = 2;
            // The holdings list is separate from the held counts, so it has to be synced after
            // they are set; otherwise the emptiness checks below would prove nothing.
            syncHolding(f.game, 3);
            syncHolding(f.game, 7);
        }
        f.open(threePolice);

        // Roll 881 % 101 + 1 = 74, just below 75.
        EXPECT_EQ(f.act(258, &FightPresenter::trySurrender), (Lines{
                                                                 "fight-log-clear",
                                                                 plain + "You shout out that you surrender.",
                                                                 "repaint",
                                                                 plain + "They accept your surrender.",
                                                                 plain + (holding ? seized : clean),
                                                                 "buttons close",
                                                             }));
        EXPECT_EQ(totalHeld(f.game), 0);
        EXPECT_TRUE(f.game.lists.holdings.empty());
        EXPECT_TRUE(f.ports.holdings.empty());
        EXPECT_EQ(f.game.state.cash, 5000);
        EXPECT_EQ(f.fight.close(), FightOutcome::Surrendered);
    }
}

// Robbers accept on a roll below 20, then attack once before taking the goods and the cash. At
// health 5 the beating for 5 reports the death and enables close, yet the robbery still follows.
TEST(Fight, SurrenderToRobbersCostsABeatingAndEverything)
{
    const std::string robbed = plain + "They accept your surrender but take everything! Hope you have money in the bank!";
    const struct {
        std::int32_t health;
        Lines afterTheShout;
    } cases[] = {
        {100, {"sound 501", "health 95 in 0,128,0", redBold + "You have been hit for 5 points of damage!", robbed, "buttons close"}},
        // Dying in the beating still ends as a surrender.
        {5,
         {"sound 501", "health 0 in 255,0,0", redBold + "You have been hit for 5 points of damage!", redBold + "YOU ARE DEAD!",
          "buttons close", robbed}},
    };
    for (const auto& c : cases) {
        FightFixture f;
        f.game.state.health = c.health;
        f.game.goods[4].held = 3;
        syncHolding(f.game, 4);
        f.open(oneGangMember);

        // Roll 113 % 101 + 1 = 13 < 20 accepts; the gang member's roll 4 < 20 hits for 6130 % 7 = 5.
        const Lines shout{"fight-log-clear", plain + "You shout out that you surrender.", "repaint"};
        EXPECT_EQ(f.act(23, &FightPresenter::trySurrender), concat(shout, c.afterTheShout)) << c.health;
        EXPECT_EQ(f.game.state.cash, 0);
        EXPECT_EQ(totalHeld(f.game), 0);
        EXPECT_TRUE(f.ports.holdings.empty());
        EXPECT_EQ(f.fight.close(), FightOutcome::Surrendered);
    }
}

// The offer must reach heads times price: 3 * 965 = 2895, so 2894 is refused and 2895 leaves 5000
// - 2895 = 2105. A refused or cancelled bribe costs no cash but gives the enemy an attack.
TEST(Fight, ABribeMustCoverThePriceOfEveryStandingEnemy)
{
    // Three police at 965 a head: 2,895.
    const struct {
        std::optional<std::int32_t> offer;
        Lines shown;
        std::int32_t cashAfter;
        FightOutcome outcome;
    } cases[] = {
        {std::nullopt,
         {"fight-log-clear", plain + "Probably not the best time to be stingy.", plain + "They attack you but miss!"},
         5000,
         FightOutcome::Closed},
        {2894,
         {"fight-log-clear", plain + "They laugh at your attempt!", plain + "They attack you but miss!"},
         5000,
         FightOutcome::Closed},
        {2895, {"fight-log-clear", greenBold + "They accept your bribe!", "buttons close", "sound 201"}, 2105,
         FightOutcome::Escaped},
    };
    for (const auto& c : cases) {
        FightFixture f;
        f.open(threePolice);
        QuantityPrompt asked;
        f.ports.onQuantity = [&](QuantityPromptPresenter& prompt) {
            // Copied out so that the prompt's texts can be checked after the action has returned.
            asked = prompt.prompt();
            if (c.offer)
                prompt.textChanged(std::to_string(*c.offer));
            // False stands for a cancelled prompt, for which no text is entered.
            return c.offer.has_value();
        };

        // When refused, the police's rolls 42, 86, 73 all miss.
        EXPECT_EQ(f.act(1, &FightPresenter::tryBribe), c.shown);
        EXPECT_EQ(asked.caption, "Bribe");
        EXPECT_EQ(asked.message, "You have $5,000 to bribe them with.");
        EXPECT_EQ(asked.question, "How much do you want to offer?");
        EXPECT_EQ(asked.maximum, 5000);
        EXPECT_EQ(f.game.state.cash, c.cashAfter);
        EXPECT_EQ(f.fight.close(), c.outcome);
    }
}

// The price per head is drawn once, at the opening, but multiplied by the enemies still alive at
// the moment of the offer: 2 * 965 = 1930, leaving 5000 - 1930 = 3070.
TEST(Fight, ABribeIsPricedOnTheEnemiesStillStanding)
{
    // Three police at 965 a head; after one is shot the two left cost 1,930.
    const struct {
        std::int32_t offer;
        Lines shown;
        std::int32_t cashAfter;
        FightOutcome outcome;
    } cases[] = {
        {1929,
         {"fight-log-clear", plain + "They laugh at your attempt!", plain + "They attack you but miss!"},
         5000,
         FightOutcome::Closed},
        {1930, {"fight-log-clear", greenBold + "They accept your bribe!", "buttons close", "sound 201"}, 3070,
         FightOutcome::Escaped},
    };
    for (const auto& c : cases) {
        FightFixture f;
        f.game.arms[1] = {1, 5};
        f.open(threePolice);
        f.fight.selectWeapon(1);
        // Pistol roll 42 < 45 kills one; the two left attack with rolls 86, 73 and miss.
        f.act(1, &FightPresenter::useWeapon);
        // Without this kill the price would still be 2895, and the offers below would not sit at
        // its edge.
        ASSERT_EQ(f.fight.encounter().remaining, 2);
        f.ports.onQuantity = [&](QuantityPromptPresenter& prompt) {
            prompt.textChanged(std::to_string(c.offer));
            return true;
        };

        // When refused, the two police's rolls 42, 86 miss.
        EXPECT_EQ(f.act(1, &FightPresenter::tryBribe), c.shown) << c.offer;
        EXPECT_EQ(f.game.state.cash, c.cashAfter) << c.offer;
        EXPECT_EQ(f.fight.close(), c.outcome) << c.offer;
    }
}

// The knife uses no ammunition, so neither an ammo nor a weapons line appears and it stays
// selected for the next turn. The count left is shown last, after the enemy's answer, even when
// nobody fell.
TEST_F(FightTest, TheKnifeStaysListedAfterAMiss)
{
    game.arms[0] = {1, 0};
    open(threePolice);
    fight.selectWeapon(0);
    ports.take();

    // Roll 42 is not below 35; the police's rolls 86, 73, 39 all miss.
    EXPECT_EQ(act(1, &FightPresenter::useWeapon), (Lines{
                                                      "fight-log-clear",
                                                      plain + "You use your knife.",
                                                      "repaint",
                                                      "sound-wait 501",
                                                      plain + "You miss!",
                                                      plain + "They attack you but miss!",
                                                      "left 3",
                                                  }));
    EXPECT_TRUE(fight.buttons().fight);
    EXPECT_TRUE(fight.isListed(0));
}

// Ammunition is spent before the shot is resolved. From 5 to 4 just that row is updated; from 1 to
// 0 the weapon list is rebuilt without the pistol and fight is disabled, though the shot still
// counts.
TEST(Fight, EachShotSpendsAmmunitionAndTheLastOneEmptiesTheEntry)
{
    const struct {
        std::int32_t bullets;
        Lines listChange;
        bool fightAfter;
    } cases[] = {
        {5, {"ammo 1 4"}, true},
        {1, {"weapons 0", "buttons surrender run bribe"}, false},
    };
    for (const auto& c : cases) {
        FightFixture f;
        // The knife keeps one entry in the list when the pistol leaves it.
        f.game.arms[0] = {1, 0};
        f.game.arms[1] = {1, c.bullets};
        f.open(threePolice);
        f.fight.selectWeapon(1);
        f.ports.take();

        // Roll 42 < 45 kills one; 2 left is not below 3 / 2, so the two attack: rolls 86, 73 miss.
        const Lines head{"fight-log-clear", plain + "You use your pistol.", "repaint"};
        const Lines tail{"sound-wait 502", greenBold + "You killed 1 of them! Only 2 remain.",
                         plain + "They attack you but miss!", "left 2"};
        EXPECT_EQ(f.act(1, &FightPresenter::useWeapon), concat(concat(head, c.listChange), tail)) << c.bullets;
        EXPECT_EQ(f.game.arms[1].ammo, c.bullets - 1);
        EXPECT_EQ(f.fight.buttons().fight, c.fightAfter) << c.bullets;
        EXPECT_EQ(f.fight.isListed(1), c.fightAfter) << c.bullets;
    }
}

// After a hit the remaining count decides: below half the starting size, rounded down, a flee draw
// under 80 ends the fight, otherwise the rest attack. 13 / 2 is 6, so six left attack without that
// draw and five may flee.
TEST(Fight, OnlyAGroupBelowHalfItsSizeMayFlee)
{
    // Thirteen rats against dynamite (a hit below 90 kills 10 % + 5); they may flee below 13 / 2 = 6.
    const struct {
        std::uint32_t seed;
        Lines result;
        std::int32_t left;
        FightOutcome outcome;
    } cases[] = {
        // Roll 62; kills 17422 % 10 + 5 = 7; 6 left attack without a flee draw, rolls 66 to 79 all miss.
        {7, {greenBold + "You killed 7 of them! Only 6 remain.", plain + "They attack you but miss!"}, 6,
         FightOutcome::Closed},
        // Roll 55; kills 8; flee draw 12255 % 100 = 55 < 80.
        {5, {greenBold + "You killed 8 of them! Only 5 remain.", greenBold + "They decide to flee!", "buttons close"}, 5,
         FightOutcome::Fled},
        // Roll 16; kills 12; flee draw 23994 % 100 = 94 fails; the last rat's roll 75 misses.
        {24, {greenBold + "You killed 12 of them! Only 1 remains.", plain + "They attack you but miss!"}, 1,
         FightOutcome::Closed},
        // Roll 72; kills 16899 % 10 + 5 = 14, cut to the 13 there are.
        {10, {greenBold + "You killed the remaining 13! They are all dead!", "buttons close"}, 0,
         FightOutcome::KilledAll},
    };
    for (const auto& c : cases) {
        FightFixture f;
        // An owned count of 0 is no obstacle for dynamite; one throw takes its ammunition from 3
        // to 2.
        f.game.arms[5] = {0, 3};
        f.open(thirteenRats);
        f.fight.selectWeapon(5);
        f.ports.take();

        const Lines head{"fight-log-clear", plain + "You use your dynamite.", "repaint", "ammo 5 2", "sound-wait 506"};
        EXPECT_EQ(f.act(c.seed, &FightPresenter::useWeapon),
                  concat(concat(head, c.result), {"left " + std::to_string(c.left)}))
            << c.seed;
        EXPECT_EQ(f.fight.close(), c.outcome) << c.seed;
        // Once the fight is over no selection brings Fight back.
        f.fight.selectWeapon(std::nullopt);
        f.fight.selectWeapon(5);
        // Two throws remain, so the undecided fights enable the button again and the finished ones
        // refuse it.
        EXPECT_EQ(f.fight.buttons().fight, c.outcome == FightOutcome::Closed) << c.seed;
    }
}

// The callback plays the part of the dialog. Its seed covers the rolls in the fight and, since
// nothing reseeds afterwards, also the search: the draws from the third on price the bodies, 170 +
// 275 + 18 = 463.
TEST_F(FightTest, KillingTheWholeGroupLeadsToTheSearchOfTheBodies)
{
    game.arms[6] = {0, 1}; // one hand grenade
    ports.onFight = [this](FightPresenter& presenter) {
        presenter.open(view);
        presenter.selectWeapon(6);
        // Roll 46 < 95; kills 29216 % 18 + 9 = 11, cut to 3.
        game.random.seed(2);
        presenter.useWeapon();
        // Drops the dialog's lines, leaving just the search for the check below.
        ports.take();
        return presenter.close();
    };
    game.random.seed(threePolice);

    EXPECT_EQ(runEncounter(game), FightOutcome::KilledAll);

    // Bodies: 24198 % 5 = 3 -> 125 + 17795 % 250 = 170; 29484 % 5 = 4 -> 125 + 19650 % 250 = 275;
    // 14590 % 5 = 0 -> 12 + 26431 % 25 = 18.
    EXPECT_EQ(ports.take(), (Lines{"log 0,128,0+bold You search the bodies and find $463!", "sound 201"}));
    EXPECT_EQ(game.state.cash, 5463);
    EXPECT_EQ(ports.statusRefreshes, 1);
    EXPECT_EQ(ports.status.cash, "5,463");
}

// The search is skipped after an escape even with one enemy killed, after a fight left undecided,
// and for the dogs even when all six are dead.
TEST(Fight, NoSearchUnlessTheGroupIsDeadOrFledAndCarriedMoney)
{
    const struct {
        std::string name;
        std::uint32_t group;
        std::int32_t rank;
        std::function<void(FightPresenter&, Game&)> play;
        FightOutcome outcome;
    } cases[] = {
        {"escape after a kill", threePolice, 0,
         [](FightPresenter& fight, Game& game) {
             // Pistol roll 3 kills one; rolls 22 and 96 miss; the run's 24951 % 3 = 0 escapes.
             game.random.seed(20);
             fight.selectWeapon(1);
             fight.useWeapon();
             fight.tryRun();
         },
         FightOutcome::Escaped},
        {"close request", threePolice, 0, [](FightPresenter&, Game&) {}, FightOutcome::Closed},
        {"dogs carry nothing", 10, 5,
         [](FightPresenter& fight, Game& game) {
             // Six dogs; grenade roll 42 < 95 kills 18467 % 18 + 9 = 26, cut to 6.
             game.random.seed(1);
             fight.selectWeapon(6);
             fight.useWeapon();
         },
         FightOutcome::KilledAll},
    };
    for (const auto& c : cases) {
        FightFixture f;
        f.game.state.rank = c.rank;
        f.game.arms[1] = {1, 10};
        f.game.arms[6] = {0, 1};
        std::uint32_t stateAtClose = 0;
        f.ports.onFight = [&](FightPresenter& fight) {
            fight.open(f.view);
            c.play(fight, f.game);
            EXPECT_EQ(fight.buttons().close, c.outcome != FightOutcome::Closed) << c.name;
            // A search of bodies draws random numbers, so an unchanged generator state after
            // runEncounter shows that none was priced.
            stateAtClose = f.game.random.state();
            f.ports.take();
            return c.outcome;
        };
        f.game.random.seed(c.group);

        EXPECT_EQ(runEncounter(f.game), c.outcome) << c.name;
        EXPECT_TRUE(f.ports.take().empty()) << c.name;
        EXPECT_EQ(f.game.random.state(), stateAtClose) << c.name;
        EXPECT_EQ(f.game.state.cash, 5000) << c.name;
        EXPECT_EQ(f.ports.statusRefreshes, 0) << c.name;
    }
}

// The killed are startCount - remaining, and each takes two draws. If the first % 5 is 0 the body
// holds loot / 2 + second % loot; otherwise the same sum is made with ten times the loot. With
// loot 25 that is 12 + 29216 % 25 = 28, or 125 + 17795 % 250 = 170.
TEST(Encounter, SearchBodiesAddsWhatEachKilledEnemyCarried)
{
    // With cash 10 below this limit a find of 28 stops at the limit, where plain addition would
    // overflow; the log still names the full $28.
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    const struct {
        std::string name;
        // Filled in by hand, so no dialog or enemy draw comes first and the seed's first draw
        // belongs to the first body.
        EncounterState encounter;
        std::uint32_t seed;
        std::int32_t cash;
        std::int32_t cashAfter;
        Lines shown;
    } cases[] = {
        // Police, loot 25: 45 % 5 = 0 -> 12 + 29216 % 25 = 28; then 170 and 275 as above.
        {"police", {.enemy = 1, .startCount = 3, .remaining = 0, .outcome = {}}, 2, 5000, 5473,
         {"log 0,128,0+bold You search the bodies and find $473!", "sound 201"}},
        // Drug force, loot 50: 250 + 16899 % 500 = 649; 250 + 13694 % 500 = 444; 250 + 18296 % 500 = 546.
        {"drug force", {.enemy = 0, .startCount = 4, .remaining = 1, .outcome = {}}, 10, 0, 1639,
         {"log 0,128,0+bold You search the bodies and find $1,639!", "sound 201"}},
        // Citizens, loot 5: 45 % 5 = 0 -> 2 + 29216 % 5 = 3.
        {"citizens", {.enemy = 5, .startCount = 2, .remaining = 1, .outcome = {}}, 2, 10, 13,
         {"log 0,128,0+bold You search the bodies and find $3!", "sound 201"}},
        {"nobody killed", {.enemy = 1, .startCount = 3, .remaining = 3, .outcome = {}}, 2, 10, 10, {}},
        {"animals", {.enemy = 6, .startCount = 6, .remaining = 0, .outcome = {}}, 2, 10, 10, {}},
        // Cash cannot pass the largest amount it can hold.
        {"full pockets", {.enemy = 1, .startCount = 1, .remaining = 0, .outcome = {}}, 2, most - 10, most,
         {"log 0,128,0+bold You search the bodies and find $28!", "sound 201"}},
    };
    for (const auto& c : cases) {
        GameFixture fixture;
        Game& game = fixture.game;
        game.state.cash = c.cash;
        game.random.seed(c.seed);

        searchBodies(game, c.encounter);

        EXPECT_EQ(game.state.cash, c.cashAfter) << c.name;
        EXPECT_EQ(fixture.ports.take(), c.shown) << c.name;
        // Nothing found means no text, no sound and no status refresh.
        EXPECT_EQ(fixture.ports.statusRefreshes, c.shown.empty() ? 0 : 1) << c.name;
    }
}

} // namespace
} // namespace zarvok::test
