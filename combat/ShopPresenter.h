#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarvok {

class Game;

// The key of an entry in either shop list: the arms row in the low 16 bits,
// plus 65536 when the entry stands for the row's ammunition, so that a row
// can be listed twice.
struct ShopKey {
    static constexpr std::int32_t ammoFlag = 65536;

    static constexpr ShopKey item(int row) { return {row}; }
    static constexpr ShopKey ammo(int row) { return {row + ammoFlag}; }
    constexpr int row() const { return value & 0xFFFF; }
    constexpr bool isAmmo() const { return value >= ammoFlag; }
    friend bool operator==(const ShopKey&, const ShopKey&) = default;

    std::int32_t value = 0;
};

// One entry of the Store's Inventory list, as shown.
struct StoreRow {
    ShopKey key;
    std::string name;
    std::string type;
    std::string price;
    friend bool operator==(const StoreRow&, const StoreRow&) = default;
};

// One entry of the Your Inventory list, as shown.
struct MineRow {
    ShopKey key;
    std::string name;
    std::string type;
    std::string qty;
    std::string sellFor;
    friend bool operator==(const MineRow&, const MineRow&) = default;
};

// What the Shopping dialog (template 107) shows. Entries are found by key.
class ShopView {
public:
    virtual ~ShopView() = default;
    virtual void addStoreRow(const StoreRow& row) = 0;
    // Appends an entry at the end of Your Inventory.
    virtual void addMineRow(const MineRow& row) = 0;
    // Rewrites the Qty cell of an entry of Your Inventory.
    virtual void setMineQty(ShopKey key, std::string_view qty) = 0;
    // Removes an entry of Your Inventory; nothing is selected there afterwards.
    virtual void removeMineRow(ShopKey key) = 0;
    // The red notice under the store.
    virtual void setNotice(std::string_view notice) = 0;
    virtual void setCash(std::string_view cash) = 0;
    virtual void enableBuy(bool enabled) = 0;
    virtual void enableSell(bool enabled) = 0;
};

// The most of a store entry the player may buy now: 1 or 0 for a weapon or
// armour, for ammunition what the cash and the carrying limit allow. `key`
// must be a store entry's (its price is not 0).
std::int32_t buyMaximum(const Game& game, ShopKey key);

// The logic of the Shopping dialog. Trades change the game at once; the
// actions of disabled buttons and selections of keys without an entry are
// ignored.
class ShopPresenter {
public:
    explicit ShopPresenter(Game& game) : game_(game) {}
    ShopPresenter(const ShopPresenter&) = delete;
    ShopPresenter& operator=(const ShopPresenter&) = delete;

    // Fills both lists; nothing is selected.
    void open(ShopView& view);

    // A change of either list's selection (none: nothing selected).
    void selectStore(std::optional<ShopKey> key);
    void selectMine(std::optional<ShopKey> key);
    void buy();
    void sell();
    // A double-click on an entry: buys or sells it while the button is enabled.
    void storeDoubleClicked(ShopKey key);
    void mineDoubleClicked(ShopKey key);

    const std::vector<StoreRow>& store() const { return store_; }
    const std::vector<MineRow>& mine() const { return mine_; }
    bool hasStoreEntry(ShopKey key) const;
    bool hasMineEntry(ShopKey key) const;
    std::optional<ShopKey> storeSelection() const { return storeSelection_; }
    std::optional<ShopKey> mineSelection() const { return mineSelection_; }
    bool buyEnabled() const { return buyEnabled_; }
    bool sellEnabled() const { return mineSelection_.has_value(); }
    const std::string& notice() const { return notice_; }

private:
    void updateBuyButton();
    void setNotice(std::string notice);
    void showMineCount(ShopKey key);
    void showCash();

    Game& game_;
    ShopView* view_ = nullptr;
    std::vector<StoreRow> store_;
    std::vector<MineRow> mine_;
    std::optional<ShopKey> storeSelection_;
    std::optional<ShopKey> mineSelection_;
    bool buyEnabled_ = false;
    std::string notice_;
};

// The Shopping button: runs the dialog, then refreshes the status panel.
void openShop(Game& game);

} // namespace zarvok
