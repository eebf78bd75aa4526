/*
 * Runs the shop's trades on the game's arms counters and cash, and keeps both lists in step with
 * them. open builds the entries; after that a selection decides whether Buy or Sell is enabled,
 * and a trade asks for a quantity before it changes anything. Each completed trade then updates
 * the player's entry, the cash and the Buy button. Entries are identified by ShopKey, so an arms
 * row and its ammunition trade separately. Trades take effect at once and closing the dialog
 * undoes nothing.
 */
#include "combat/ShopPresenter.h"

#include "ports/DialogPort.h"
#include "ports/SoundPort.h"
#include "rules/ArmsCatalogue.h"
#include "rules/Format.h"
#include "rules/Game.h"
#include "rules/Status.h"
#include "trading/QuantityPrompt.h"

#include <algorithm>

namespace zarvok {

namespace {


const ArmsItem& itemOf(ShopKey key)
{
    // There is no range check: the key's row must be a valid index into the catalogue.
    return armsItems[static_cast<std::size_t>(key.row())];
}

std::string_view singularOf(ShopKey key)
{
    return key.isAmmo() ? itemOf(key).ammoName : itemOf(key).name;
}

std::string_view pluralOf(ShopKey key)
{
    return key.isAmmo() ? itemOf(key).ammoPlural : itemOf(key).plural;
}

std::string_view typeOf(ShopKey key)
{
    if (key.isAmmo())
        return "Ammo";
    return itemOf(key).isArmour() ? "Armor" : "Weapon";
}

std::int32_t priceOf(ShopKey key)
{
    return key.isAmmo() ? itemOf(key).ammoPrice : itemOf(key).price;
}

// The ammunition counter for an ammunition entry, the item counter otherwise.
std::int32_t& countOf(Game& game, ShopKey key)
{
    // Returned by reference, so buy and sell change the game's own counter through it.
    ArmsCount& count = game.arms[static_cast<std::size_t>(key.row())];
    return key.isAmmo() ? count.ammo : count.owned;
}

std::int32_t countOf(const Game& game, ShopKey key)
{
    const ArmsCount& count = game.arms[static_cast<std::size_t>(key.row())];
    return key.isAmmo() ? count.ammo : count.owned;
}

StoreRow storeRow(ShopKey key)
{
    return {key, std::string(singularOf(key)), std::string(typeOf(key)), formatMoney(priceOf(key))};
}

MineRow mineRow(const Game& game, ShopKey key)
{
    // The sell-for cell uses the store price, the same one sell pays out.
    return {key, std::string(singularOf(key)), std::string(typeOf(key)), std::to_string(countOf(game, key)),
            formatMoney(priceOf(key))};
}

} // namespace

std::int32_t buyMaximum(const Game& game, ShopKey key)
{
    const ArmsItem& item = itemOf(key);
    const std::int32_t cash = game.state.cash;
    // The division gives how many the cash covers, cut to 1 because a weapon or armour is held
    // once when bought.
    if (!key.isAmmo())
        return std::min(cash / item.price, 1);
    // A count set from outside play may be any 32-bit value.
    const std::int64_t room = std::int64_t{item.maxAmmo} - game.arms[static_cast<std::size_t>(key.row())].ammo;
    // The smaller of the two limits wins. With cash 1000, price 30, a limit of 50 and 20 carried,
    // the cash covers 33 but there is room for 30, so the answer is 30.
    return static_cast<std::int32_t>(std::min<std::int64_t>(cash / item.ammoPrice, room));
}

void ShopPresenter::open(ShopView& view)
{
    // Meant to be called once per presenter, since the loops append to the lists without clearing
    // them.
    view_ = &view;
    for (int row = 0; row < armsCount; ++row) {
        if (!armsItems[row].name.empty())
            store_.push_back(storeRow(ShopKey::item(row)));
        if (armsItems[row].needsAmmo())
            store_.push_back(storeRow(ShopKey::ammo(row)));
    }
    for (const StoreRow& row : store_)
        view.addStoreRow(row);

    for (int row = 0; row < armsCount; ++row) {
        const ArmsCount& count = game_.arms[row];
        // Item and ammunition are tested apart, so ammunition is listed even without its weapon.
        if (count.owned != 0)
            mine_.push_back(mineRow(game_, ShopKey::item(row)));
        if (count.ammo != 0)
            mine_.push_back(mineRow(game_, ShopKey::ammo(row)));
    }
    for (const MineRow& row : mine_)
        view.addMineRow(row);

    showCash();
    setNotice({});
    view.enableBuy(false);
    view.enableSell(false);
}

bool ShopPresenter::hasStoreEntry(ShopKey key) const
{
    return std::any_of(store_.begin(), store_.end(), [key](const StoreRow& row) { return row.key == key; });
}

bool ShopPresenter::hasMineEntry(ShopKey key) const
{
    return std::any_of(mine_.begin(), mine_.end(), [key](const MineRow& row) { return row.key == key; });
}

void ShopPresenter::selectStore(std::optional<ShopKey> key)
{
    // An unknown key leaves the old selection standing, while nullopt passes through and clears
    // it.
    if (key && !hasStoreEntry(*key))
        return;
    storeSelection_ = key;
    updateBuyButton();
}

void ShopPresenter::selectMine(std::optional<ShopKey> key)
{
    if (key && !hasMineEntry(*key))
        return;
    mineSelection_ = key;
    view_->enableSell(sellEnabled());
}

void ShopPresenter::storeDoubleClicked(ShopKey key)
{
    // Only the selected entry reacts, and buy itself still checks that the button is enabled.
    if (storeSelection_ == key)
        buy();
}

void ShopPresenter::mineDoubleClicked(ShopKey key)
{
    if (mineSelection_ == key)
        sell();
}

void ShopPresenter::buy()
{
    if (!buyEnabled_)
        return;
    // buyEnabled_ is set only while a store entry is selected, so the optional holds a key here.
    const ShopKey key = *storeSelection_;
    const std::int32_t most = buyMaximum(game_, key);
    const std::string price = formatMoney(priceOf(key));
    const std::string message =
        key.isAmmo()
            ? format("You can buy %d %s for %s each.", {most, most == 1 ? singularOf(key) : pluralOf(key), price})
            : format("You can buy %d %s for %s.", {most, singularOf(key), price});
    const auto quantity =
        askQuantity(game_, {format("Buying %s", {singularOf(key)}), message, "How many to buy?", most});
    // No quantity means the prompt was abandoned; nothing has changed yet.
    if (!quantity)
        return;

    // A weapon or armour is owned once at most.
    const std::int32_t bought = key.isAmmo() ? *quantity : 1;
    if (key.isAmmo())
        countOf(game_, key) += bought;
    else
        countOf(game_, key) = 1;
    // The product is taken in 64 bits: 15 rounds at 20 take 300 from the cash.
    game_.state.cash = clampToInt32(game_.state.cash - std::int64_t{priceOf(key)} * bought);

    // Reads the counter, so it must follow the change above.
    showMineCount(key);
    game_.ports.sound.play(Sound::Money);
    showCash();
    // Has to come after both cash and counter change: a weapon just bought now shows as already
    // owned and greys Buy.
    updateBuyButton();
}

void ShopPresenter::sell()
{
    if (!sellEnabled())
        return;
    // A copy, because showMineCount may clear mineSelection_ while the key is still needed for the
    // price.
    const ShopKey key = *mineSelection_;
    const std::int32_t most = countOf(game_, key);
    const auto quantity =
        askQuantity(game_, {format("Selling %s", {singularOf(key)}),
                            format("You can sell %d %s for $%s each.",
                                   {most, most == 1 ? singularOf(key) : pluralOf(key), formatMoney(priceOf(key))}),
                            "How many to sell?", most});
    if (!quantity)
        return;

    countOf(game_, key) -= *quantity;
    showMineCount(key);
    // Many found items at a high price can pay out more than 32 bits hold.
    game_.state.cash = clampToInt32(game_.state.cash + std::int64_t{priceOf(key)} * *quantity);
    game_.ports.sound.play(Sound::Money);
    showCash();
    // A sale can make the selected store entry affordable, or bring it below its limit, so Buy is
    // judged again.
    updateBuyButton();
}

void ShopPresenter::updateBuyButton()
{
    // Starts disabled and is enabled only in the last passing case. Ownership and the carrying
    // limit are tested before the cash, so their notices win when several apply. With nothing
    // selected the previous notice stays.
    buyEnabled_ = false;
    if (storeSelection_) {
        const ShopKey key = *storeSelection_;
        const ArmsItem& item = itemOf(key);
        if (!key.isAmmo() && countOf(game_, key) > 0)
            setNotice(format("You already have a %s.", {item.name}));
        else if (key.isAmmo() && countOf(game_, key) >= item.maxAmmo)
            setNotice(format("Your %s is maxed!", {item.ammoName}));
        else if (game_.state.cash >= priceOf(key)) {
            setNotice({});
            buyEnabled_ = true;
        } else
            setNotice("You can't afford that!");
    }
    view_->enableBuy(buyEnabled_);
}

void ShopPresenter::setNotice(std::string notice)
{
    notice_ = std::move(notice);
    view_->setNotice(notice_);
}

// Brings the Your Inventory entry of `key` in step with its counter: added,
// rewritten, or removed at 0 (which leaves nothing selected there).
void ShopPresenter::showMineCount(ShopKey key)
{
    const auto entry = std::find_if(mine_.begin(), mine_.end(), [key](const MineRow& row) { return row.key == key; });
    if (entry == mine_.end()) {
        mine_.push_back(mineRow(game_, key));
        view_->addMineRow(mine_.back());
    } else if (countOf(game_, key) == 0) {
        // In a sale this is the selected entry, so the selection goes with it and Sell is greyed;
        // a later sell is then ignored.
        mine_.erase(entry);
        view_->removeMineRow(key);
        mineSelection_.reset();
        view_->enableSell(false);
    } else {
        // The stored row is rewritten along with the view, so mine() matches what is shown.
        entry->qty = std::to_string(countOf(game_, key));
        view_->setMineQty(key, entry->qty);
    }
}

void ShopPresenter::showCash()
{
    view_->setCash(formatMoney(game_.state.cash));
}

void openShop(Game& game)
{
    ShopPresenter shop(game);
    if (game.ports.dialogs.runShop(shop))
        game.ports.sound.play(Sound::ShopDone);
    // Runs however the dialog was closed, because trades made before a title bar close still
    // count.
    refreshStatus(game);
}

} // namespace zarvok
