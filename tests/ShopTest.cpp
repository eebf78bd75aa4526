/*
 * Drives the shop dialog's presenter over a running game and checks what it tells the view, what
 * it asks in the quantity prompt and what it leaves in cash and arms. ShopRig ties the parts
 * together: it opens the shop with a recording view that writes into the same list of lines as the
 * ports, so a test can select, trade and then compare one ordered list with take(). Taking empties
 * the list, so a test that skips it sees the lines of earlier steps too. The last test goes
 * through openShop instead, to cover what happens on leaving.
 */
#include "combat/ShopPresenter.h"
#include "support/GameSetup.h"
#include "trading/QuantityPrompt.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

namespace zarvok::test {
namespace {

using Lines = std::vector<std::string>;

// Writes what the dialog shows into the ports' lines, so that sounds and
// control changes keep one order; also keeps Your Inventory as shown.
class RecordingShopView : public ShopView {
public:
    explicit RecordingShopView(Lines& lines) : lines_(lines) {}

    void addStoreRow(const StoreRow& row) override
    {
        store.push_back(row);
        lines_.push_back("store " + std::to_string(row.key.value) + " " + row.name + "|" + row.type + "|" + row.price);
    }
    void addMineRow(const MineRow& row) override
    {
        mine.push_back(row);
        lines_.push_back("mine+ " + std::to_string(row.key.value) + " " + row.name + "|" + row.type + "|" + row.qty +
                         "|" + row.sellFor);
    }
    void setMineQty(ShopKey key, std::string_view qty) override
    {
        lines_.push_back("mine " + std::to_string(key.value) + " " + std::string(qty));
    }
    void removeMineRow(ShopKey key) override { lines_.push_back("mine " + std::to_string(key.value) + " gone"); }
    void setNotice(std::string_view notice) override { lines_.push_back("notice " + std::string(notice)); }
    void setCash(std::string_view cash) override { lines_.push_back("cash " + std::string(cash)); }
    void enableBuy(bool enabled) override { lines_.push_back(enabled ? "buy on" : "buy off"); }
    void enableSell(bool enabled) override { lines_.push_back(enabled ? "sell on" : "sell off"); }

    std::vector<StoreRow> store;
    // Rows as they were added: setMineQty and removeMineRow write a line but leave this list
    // alone, so its size counts additions, not present entries.
    std::vector<MineRow> mine;

private:
    Lines& lines_;
};

// What the player has in one row of game.arms before the shop opens. An item and its ammunition
// are counted apart, so {1, 0, 30} is thirty bullets without a pistol.
struct Held {
    int row;
    std::int32_t owned;
    std::int32_t ammo;
};

// An open shop over a running game. Prompts are answered with `answer`
// (none: cancelled) and kept in `asked`.
struct ShopRig {
    // The arms are set before open(), since that is when Your Inventory is listed. The lines of
    // opening move to `opening`, so the first take() in a test starts with the test's own steps.
    explicit ShopRig(std::int32_t cash, std::initializer_list<Held> held = {})
    {
        setUpRunningGame(game, 5, cash);
        for (const Held& arms : held)
            game.arms[arms.row] = {arms.owned, arms.ammo};
        // Keeps `this`, so a rig must stay where it was built.
        ports.onQuantity = [this](QuantityPromptPresenter& prompt) {
            asked.push_back(prompt.prompt());
            if (!answer)
                return false;
            prompt.textChanged(std::to_string(*answer));
            // Confirms without asking whether OK is enabled, so tests must set an answer within
            // the maximum.
            return true;
        };
        shop.open(view);
        opening = ports.take();
    }

    // Declaration order matters: the game and the view are built from ports, and the shop from the
    // game.
    FakePorts ports;
    Game game{ports.ports()};
    RecordingShopView view{ports.lines};
    ShopPresenter shop{game};
    Lines opening;
    std::optional<std::int32_t> answer;
    std::vector<QuantityPrompt> asked;
};

// An item's key is its row number and an ammunition key is 65536 plus the row, so bullets is 65537
// and rockets is 65543.
constexpr ShopKey knife = ShopKey::item(0);
constexpr ShopKey pistol = ShopKey::item(1);
constexpr ShopKey bullets = ShopKey::ammo(1);
constexpr ShopKey shotGun = ShopKey::item(2);
constexpr ShopKey dynamite = ShopKey::ammo(5);
constexpr ShopKey grenades = ShopKey::ammo(6);
constexpr ShopKey rockets = ShopKey::ammo(7);
constexpr ShopKey disrupter = ShopKey::item(8);
constexpr ShopKey globes = ShopKey::ammo(8);
constexpr ShopKey vest = ShopKey::item(10);

} // namespace

TEST(Shop, OpeningListsTheWholeStoreInTableOrder)
{
    ShopRig rig(2000);
    // A row gives its item first and then its ammunition. Rows 5 and 6 have ammunition alone; rows
    // 0, 9 and 10 have an item alone.
    const std::vector<StoreRow> expected{
        {ShopKey{0}, "knife", "Weapon", "100"},
        {ShopKey{1}, "pistol", "Weapon", "500"},
        {ShopKey{65537}, "pistol bullet", "Ammo", "5"},
        {ShopKey{2}, "shot gun", "Weapon", "2,500"},
        {ShopKey{65538}, "shot gun shell", "Ammo", "5"},
        {ShopKey{3}, "machine gun", "Weapon", "4,000"},
        {ShopKey{65539}, "machine gun bullet", "Ammo", "5"},
        {ShopKey{4}, "flame thrower", "Weapon", "7,500"},
        {ShopKey{65540}, "gas canister", "Ammo", "200"},
        {ShopKey{65541}, "dynamite", "Ammo", "250"},
        {ShopKey{65542}, "hand grenade", "Ammo", "500"},
        {ShopKey{7}, "rocket launcher", "Weapon", "10,000"},
        {ShopKey{65543}, "rocket", "Ammo", "500"},
        {ShopKey{8}, "area disrupter", "Weapon", "500,000"},
        {ShopKey{65544}, "energy globe", "Ammo", "25,000"},
        {ShopKey{9}, "heavy leather coat", "Armor", "1,000"},
        {ShopKey{10}, "bullet proof vest", "Armor", "10,000"},
    };
    EXPECT_EQ(rig.view.store, expected);
    EXPECT_TRUE(rig.view.mine.empty());

    // The runner refuses keys without an entry: the nameless rows and the
    // rows without ammunition are listed once only.
    EXPECT_TRUE(rig.shop.hasStoreEntry(dynamite));
    EXPECT_FALSE(rig.shop.hasStoreEntry(ShopKey::item(5)));
    EXPECT_FALSE(rig.shop.hasStoreEntry(ShopKey::ammo(0)));
    EXPECT_FALSE(rig.shop.hasStoreEntry(ShopKey{11}));
}

TEST(Shop, OpeningListsWhatThePlayerHoldsThenCashAndAnEmptyNotice)
{
    // Row 1 has bullets but no pistol and so gives one entry, while row 7 gives two, launcher
    // before rockets.
    ShopRig rig(1234567, {{0, 2, 0}, {1, 0, 30}, {5, 0, 3}, {7, 1, 2}, {10, 1, 0}});
    const Lines afterStore(rig.opening.begin() + 17, rig.opening.end());
    EXPECT_EQ(afterStore, (Lines{
                              "mine+ 0 knife|Weapon|2|100",
                              "mine+ 65537 pistol bullet|Ammo|30|5",
                              "mine+ 65541 dynamite|Ammo|3|250",
                              "mine+ 7 rocket launcher|Weapon|1|10,000",
                              "mine+ 65543 rocket|Ammo|2|500",
                              "mine+ 10 bullet proof vest|Armor|1|10,000",
                              "cash 1,234,567",
                              "notice ",
                              "buy off",
                              "sell off",
                          }));
    EXPECT_TRUE(rig.shop.hasMineEntry(bullets));
    EXPECT_FALSE(rig.shop.hasMineEntry(pistol));
}

TEST(Shop, BuyButtonAndNoticeFollowTheStoreSelection)
{
    struct Case {
        std::int32_t cash;
        Held held;
        ShopKey key;
        const char* notice;
        bool buy;
    };
    // Owning or being full is judged before cash: the vest and the globes are met with no money at
    // all, yet the notice isn't about the price. A price equal to the cash is affordable, as
    // 500,000 against 499,999 shows.
    const Case cases[] = {
        {2000, {0, 2, 0}, knife, "You already have a knife.", false},
        {0, {10, 1, 0}, vest, "You already have a bullet proof vest.", false},
        {2000, {1, 1, 100}, bullets, "Your pistol bullet is maxed!", false},
        {0, {8, 0, 10}, globes, "Your energy globe is maxed!", false},
        {2000, {1, 0, 99}, bullets, "", true},
        {2000, {1, 1, 0}, bullets, "", true},
        {499999, {8, 0, 0}, disrupter, "You can't afford that!", false},
        {500000, {8, 0, 0}, disrupter, "", true},
        {249, {5, 0, 0}, dynamite, "You can't afford that!", false},
        {-10, {0, 0, 0}, knife, "You can't afford that!", false},
    };
    for (const Case& c : cases) {
        ShopRig rig(c.cash, {c.held});
        rig.shop.selectStore(c.key);
        // The notice is set before the button, and it's written even when empty, which clears an
        // older one.
        EXPECT_EQ(rig.ports.take(), (Lines{"notice " + std::string(c.notice), c.buy ? "buy on" : "buy off"}))
            << "key " << c.key.value << ", cash " << c.cash;
        EXPECT_EQ(rig.shop.buyEnabled(), c.buy) << "key " << c.key.value;
    }
}

TEST(Shop, ClearingTheSelectionKeepsTheNoticeAndUnknownKeysAreIgnored)
{
    ShopRig rig(2000, {{0, 1, 0}});
    rig.shop.selectStore(knife);
    rig.ports.take();

    // Item 5 has no store entry, so the call writes nothing and the knife stays selected.
    rig.shop.selectStore(ShopKey::item(5));
    EXPECT_TRUE(rig.ports.take().empty());
    EXPECT_EQ(rig.shop.storeSelection(), knife);

    rig.shop.selectStore(std::nullopt);
    EXPECT_EQ(rig.ports.take(), Lines{"buy off"});
    EXPECT_EQ(rig.shop.notice(), "You already have a knife.");
}

TEST(Shop, BuyMaximumIsBoundByCashAndCarryingLimit)
{
    struct Case {
        std::int32_t cash;
        Held held;
        ShopKey key;
        std::int32_t most;
    };
    // The result is the smaller of cash divided by price and the room left. For a knife 2000 / 100
    // = 20 is cut to 1, and 99 / 100 gives 0. A negative quotient isn't raised to zero: -600 / 100
    // stays -6.
    const Case cases[] = {
        {2000, {1, 0, 0}, bullets, 100}, // 2000 / 5 = 400, but at most 100 carried
        {2000, {1, 0, 90}, bullets, 10},
        {30, {1, 0, 0}, bullets, 6},
        {2000, {5, 0, 0}, dynamite, 8},
        {1000000, {6, 0, 0}, grenades, 10},
        {1000000, {7, 1, 3}, rockets, 2},
        {2000, {0, 0, 0}, knife, 1},
        {99, {0, 0, 0}, knife, 0},
        {-600, {0, 0, 0}, knife, -6},
    };
    for (const Case& c : cases) {
        ShopRig rig(c.cash, {c.held});
        EXPECT_EQ(buyMaximum(rig.game, c.key), c.most) << "key " << c.key.value << ", cash " << c.cash;
    }
}

TEST(Shop, BuyPromptNamesTheMostAndCancellingChangesNothing)
{
    struct Case {
        std::int32_t cash;
        ShopKey key;
        const char* caption;
        const char* message;
        std::int32_t most;
    };
    // The maximum chooses the wording: 5 / 5 = 1 gives a singular bullet, 2000 / 250 = 8 gives
    // sticks of dynamite. Weapons drop the word each. For the globes 600,000 / 25,000 = 24 is cut
    // to the limit of 10.
    const Case cases[] = {
        {2000, bullets, "Buying pistol bullet", "You can buy 100 pistol bullets for 5 each.", 100},
        {5, bullets, "Buying pistol bullet", "You can buy 1 pistol bullet for 5 each.", 1},
        {2000, dynamite, "Buying dynamite", "You can buy 8 sticks of dynamite for 250 each.", 8},
        {600000, globes, "Buying energy globe", "You can buy 10 energy globes for 25,000 each.", 10},
        {2000, knife, "Buying knife", "You can buy 1 knife for 100.", 1},
        {600000, disrupter, "Buying area disrupter", "You can buy 1 area disrupter for 500,000.", 1},
    };
    for (const Case& c : cases) {
        ShopRig rig(c.cash);
        rig.shop.selectStore(c.key);
        rig.ports.take();
        // `answer` is unset, so the rig cancels the prompt after recording it.
        rig.shop.buy();
        ASSERT_EQ(rig.asked.size(), 1u) << c.caption;
        const QuantityPrompt& asked = rig.asked.front();
        EXPECT_EQ(asked.caption, c.caption);
        EXPECT_EQ(asked.message, c.message);
        EXPECT_EQ(asked.question, "How many to buy?");
        EXPECT_EQ(asked.maximum, c.most) << c.caption;
        EXPECT_TRUE(rig.ports.take().empty()) << c.caption;
        EXPECT_EQ(rig.game.state.cash, c.cash);
        EXPECT_EQ(rig.game.arms[c.key.row()].owned, 0);
        EXPECT_EQ(rig.game.arms[c.key.row()].ammo, 0);
    }
}

TEST(Shop, BuyingAmmunitionFillsYourInventoryUpToTheLimit)
{
    ShopRig rig(2000);
    rig.shop.selectStore(bullets);
    rig.ports.take();

    rig.answer = 30;
    rig.shop.buy();
    EXPECT_EQ(rig.ports.take(), (Lines{"mine+ 65537 pistol bullet|Ammo|30|5", "sound 201", "cash 1,850", "notice ",
                                       "buy on"}));
    EXPECT_EQ(rig.game.state.cash, 1850);
    EXPECT_EQ(rig.game.arms[1].ammo, 30);
    EXPECT_EQ(rig.game.arms[1].owned, 0);

    // The second purchase only rewrites the count, and fills the limit.
    rig.answer = 70;
    rig.shop.buy();
    // The limit of 100 less the 30 held leaves 70, though the cash would pay for 1850 / 5 = 370.
    EXPECT_EQ(rig.asked.back().maximum, 70);
    EXPECT_EQ(rig.ports.take(),
              (Lines{"mine 65537 100", "sound 201", "cash 1,500", "notice Your pistol bullet is maxed!", "buy off"}));
    EXPECT_EQ(rig.game.arms[1].ammo, 100);
    EXPECT_EQ(rig.view.mine.size(), 1u);
}

TEST(Shop, BuyingAWeaponTakesOneAndRefusesASecond)
{
    ShopRig rig(2000);
    rig.shop.selectStore(knife);
    rig.ports.take();
    rig.answer = 1;
    rig.shop.buy();
    EXPECT_EQ(rig.ports.take(), (Lines{"mine+ 0 knife|Weapon|1|100", "sound 201", "cash 1,900",
                                       "notice You already have a knife.", "buy off"}));
    EXPECT_EQ(rig.game.arms[0].owned, 1);
    EXPECT_EQ(rig.game.state.cash, 1900);

    // Buy was turned off by the first purchase, so this call returns before any prompt: the count
    // of prompts stays at one.
    rig.shop.buy();
    EXPECT_EQ(rig.asked.size(), 1u);
    EXPECT_EQ(rig.game.state.cash, 1900);
}

TEST(Shop, SellingTheLastUnitRemovesTheEntryAndDisablesSell)
{
    ShopRig rig(0, {{0, 2, 0}});
    rig.shop.selectMine(knife);
    EXPECT_EQ(rig.ports.take(), Lines{"sell on"});

    rig.answer = 1;
    rig.shop.sell();
    // Points into the rig's vector, which the next prompt may reallocate, so it mustn't be used
    // after the second sell().
    const QuantityPrompt& first = rig.asked.back();
    EXPECT_EQ(first.caption, "Selling knife");
    EXPECT_EQ(first.message, "You can sell 2 knives for $100 each.");
    EXPECT_EQ(first.question, "How many to sell?");
    EXPECT_EQ(first.maximum, 2);
    // A sale judges the store selection anew; with nothing selected there, Buy is off and no
    // notice is written.
    EXPECT_EQ(rig.ports.take(), (Lines{"mine 0 1", "sound 201", "cash 100", "buy off"}));

    rig.shop.sell();
    EXPECT_EQ(rig.asked.back().message, "You can sell 1 knife for $100 each.");
    // The entry goes and Sell turns off before the sound is played and the new cash is shown.
    EXPECT_EQ(rig.ports.take(), (Lines{"mine 0 gone", "sell off", "sound 201", "cash 200", "buy off"}));
    EXPECT_EQ(rig.game.arms[0].owned, 0);
    EXPECT_EQ(rig.game.state.cash, 200);
    EXPECT_FALSE(rig.shop.sellEnabled());
    EXPECT_FALSE(rig.shop.hasMineEntry(knife));

    rig.shop.sell();
    EXPECT_EQ(rig.asked.size(), 2u);
}

TEST(Shop, SellingAmmunitionPaysPerUnitAndCancellingChangesNothing)
{
    ShopRig rig(0, {{7, 0, 5}});
    rig.shop.selectMine(rockets);
    rig.ports.take();

    rig.shop.sell();
    EXPECT_EQ(rig.asked.back().caption, "Selling rocket");
    EXPECT_EQ(rig.asked.back().message, "You can sell 5 rockets for $500 each.");
    EXPECT_TRUE(rig.ports.take().empty());
    EXPECT_EQ(rig.game.arms[7].ammo, 5);

    rig.answer = 3;
    rig.shop.sell();
    // 3 x 500 = 1,500, and two rockets stay, so the count is rewritten and Sell remains on.
    EXPECT_EQ(rig.ports.take(), (Lines{"mine 65543 2", "sound 201", "cash 1,500", "buy off"}));
    EXPECT_EQ(rig.game.arms[7].ammo, 2);
}

TEST(Shop, SellingBackAWeaponReturnsExactlyItsPrice)
{
    ShopRig rig(3000);
    rig.answer = 1;
    rig.shop.selectStore(shotGun);
    rig.shop.buy();
    EXPECT_EQ(rig.game.state.cash, 500);

    rig.shop.selectMine(shotGun);
    rig.ports.take();
    rig.shop.sell();
    EXPECT_EQ(rig.game.state.cash, 3000);
    EXPECT_EQ(rig.game.arms[2].owned, 0);
    // The store entry still selected can be bought again.
    EXPECT_EQ(rig.ports.take(), (Lines{"mine 2 gone", "sell off", "sound 201", "cash 3,000", "notice ", "buy on"}));
}

TEST(Shop, ASaleWorthMoreThan32BitsHoldSaturatesTheCash)
{
    // 5,000 x 500,000 = 2,500,000,000 exceeds 2,147,483,647, so the cash stops at that maximum;
    // the disrupters are taken in full all the same.
    ShopRig rig(0, {{8, 5000, 0}});
    rig.shop.selectMine(disrupter);
    rig.answer = 5000;
    rig.shop.sell();
    EXPECT_EQ(rig.game.state.cash, 2147483647);
    EXPECT_EQ(rig.game.arms[8].owned, 0);
}

TEST(Shop, DoubleClicksTradeOnlyWhileTheButtonIsEnabled)
{
    ShopRig rig(2000, {{0, 1, 0}});
    rig.answer = 1;

    // A knife is already held, so Buy is off, and nothing is selected in Your Inventory, so Sell
    // is off: neither double-click may open a prompt.
    rig.shop.selectStore(knife);
    rig.shop.storeDoubleClicked(knife);
    rig.shop.mineDoubleClicked(knife);
    EXPECT_TRUE(rig.asked.empty());

    // Bullets have room and the cash covers them, so the same gesture now opens the prompt and
    // buys one.
    rig.shop.selectStore(bullets);
    rig.shop.storeDoubleClicked(bullets);
    EXPECT_EQ(rig.asked.size(), 1u);
    EXPECT_EQ(rig.game.arms[1].ammo, 1);

    rig.shop.selectMine(knife);
    rig.shop.mineDoubleClicked(knife);
    EXPECT_EQ(rig.asked.size(), 2u);
    EXPECT_EQ(rig.game.arms[0].owned, 0);
}

TEST(Shop, LeavingRefreshesTheStatusAndDoneRingsTheTill)
{
    // Both ways out keep the purchase; only Done adds the sound.
    for (const bool done : {true, false}) {
        GameFixture fixture;
        Game& game = fixture.game;
        setUpRunningGame(game, 5, 2000);
        RecordingShopView view(fixture.ports.lines);
        fixture.ports.onQuantity = [](QuantityPromptPresenter& prompt) {
            prompt.textChanged("1");
            return true;
        };
        fixture.ports.onShop = [&](ShopPresenter& shop) {
            shop.open(view);
            shop.selectStore(knife);
            shop.buy();
            EXPECT_EQ(fixture.ports.statusRefreshes, 0);
            // Drops the lines of opening and buying, so that what's left after openShop was
            // written on leaving.
            fixture.ports.take();
            return done;
        };
        openShop(game);
        EXPECT_EQ(fixture.ports.take(), done ? Lines{"sound 401"} : Lines{}) << done;
        EXPECT_EQ(fixture.ports.statusRefreshes, 1) << done;
        EXPECT_EQ(fixture.ports.status.cash, "1,900") << done;
    }
}

} // namespace zarvok::test
