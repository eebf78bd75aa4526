/*
 * Runs the shop dialog, printing the notice and the changes to the player's own entries. A command
 * selects an entry in one of the two lists, and buy or sell then acts on what the presenter has
 * selected. Each is checked with the presenter first and refused if it cannot be done.
 */
#include "sim/Runner.h"

#include "combat/ShopPresenter.h"
#include "resource.h"
#include "rules/Format.h"
#include "sim/QuietViews.h"

namespace zarvok::sim {

namespace {

// The red notice and the entries of Your Inventory.
class ShopText : public TextView<QuietShop> {
public:
    explicit ShopText(Transcript& out) : TextView(out), notice_(out, "notice") {}
    // A new entry prints the same line as a changed quantity, so a reader of the transcript treats
    // both as the quantity now held.
    void addMineRow(const MineRow& row) override { setMineQty(row.key, row.qty); }
    void setMineQty(ShopKey key, std::string_view qty) override { out_.line(format("mine %d ", {key.value}), qty); }
    void removeMineRow(ShopKey key) override { out_.line(format("mine %d gone", {key.value})); }
    void setNotice(std::string_view notice) override { notice_.set(notice); }

private:
    ContentLine notice_;
};

} // namespace

bool Runner::runShop(ShopPresenter& shop)
{
    dialogOpened(out_, IDD_SHOP, "Shopping");
    ShopText view(out_);
    opened(IDD_SHOP);
    Mirrored<ShopView> shown(view, mirror_ ? &mirror_->shop() : nullptr);
    shop.open(shown);
    const auto done = converse(IDD_SHOP, Window::Shop, 2, [&](const Command& command) -> std::optional<int> {
        const std::string& word = command.word;
        if (word == "done")
            return 2;
        if (word == "select") {
            const ShopKey key{static_cast<std::int32_t>(*command.number)};
            const bool mine = command.flag;
            // The flag decides which list has to hold the key, and the same list is then selected
            // in.
            if (!(mine ? shop.hasMineEntry(key) : shop.hasStoreEntry(key)))
                refuse("no entry with that key");
            else if (mine)
                shop.selectMine(key);
            else
                shop.selectStore(key);
        } else if (!(word == "buy" ? shop.buyEnabled() : shop.sellEnabled())) {
            // Any word but buy is taken as sell, in the check above as in the call below.
            refuse(word == "buy" ? "Buy is disabled" : "Sell is disabled");
        } else if (word == "buy") {
            shop.buy();
        } else {
            shop.sell();
        }
        return std::nullopt;
    });
    // True for any result, and done gives 2; the hospital and the quantity prompt look for 1
    // instead.
    return done.has_value();
}

} // namespace zarvok::sim
