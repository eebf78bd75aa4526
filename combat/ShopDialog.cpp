/*
 * Puts the shop presenter on screen as two list views, the store's and the player's, with Buy and
 * Sell buttons. Selections and double-clicks are turned from row numbers into ShopKeys before they
 * reach the presenter. The presenter answers through the ShopView overrides, which find the
 * player's rows again by key. The way the dialog ends is kept apart, so the caller knows whether
 * Done or the title bar closed it.
 */
#include "combat/ShopDialog.h"

#include "combat/ShopPresenter.h"
#include "resource.h"
#include "win32/ListView.h"
#include "win32/RedNotice.h"
#include "win32/WindowText.h"

#include <array>
#include <optional>

namespace zarvok::win32 {

namespace {

// Column 0 takes the name, which insertRow is given directly. Column 2 is the price in the store
// list but the quantity in the player's.
constexpr int typeColumn = 1;
constexpr int priceColumn = 2;
constexpr int qtyColumn = 2;
constexpr int sellForColumn = 3;
// Must differ from IDCANCEL, which runShopDialog reads as Done.
constexpr int closedFromTitleBar = 0;

class ShopDialog final : public Dialog, public ShopView {
public:
    explicit ShopDialog(ShopPresenter& presenter) : presenter_(presenter) {}

private:
    bool onInit() override
    {
        // The lists and their columns must be ready before open, which adds rows and sets the
        // buttons straight away.
        store_ = ListView(item(IDC_STORE_LIST));
        mine_ = ListView(item(IDC_MINE_LIST));
        store_.addColumns(storeColumns);
        mine_.addColumns(mineColumns);
        store_.setFullRowSelect();
        mine_.setFullRowSelect();
        presenter_.open(*this);
        return true;
    }

    // The title bar's close leaves without Done's sound.
    void onClose() override { end(closedFromTitleBar); }

    bool onCommand(int id, int code, HWND control) override
    {
        switch (id) {
        case IDC_SHOP_BUY:
            presenter_.buy();
            return true;
        case IDC_SHOP_SELL:
            presenter_.sell();
            return true;
        default:
            // Done and Escape both arrive as IDCANCEL.
            return Dialog::onCommand(id, code, control);
        }
    }

    bool onNotify(const NMHDR& header) override
    {
        const bool store = header.idFrom == IDC_STORE_LIST;
        if (!store && header.idFrom != IDC_MINE_LIST)
            return false;
        const ListView& list = store ? store_ : mine_;
        if (header.code == LVN_ITEMCHANGED) {
            const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
            // The notification also comes for other changes, such as focus. The XOR leaves the
            // bits that changed, so only a flipped selection goes on.
            if (!((change.uOldState ^ change.uNewState) & LVIS_SELECTED))
                return false;
            // The list is asked for its current selection, since one notification tells only about
            // its own row. With no row selected the presenter gets nullopt, which clears its
            // selection.
            const auto row = list.selectedRow();
            const auto key = row ? std::optional(keyAt(list, *row)) : std::nullopt;
            if (store)
                presenter_.selectStore(key);
            else
                presenter_.selectMine(key);
        } else if (header.code == NM_DBLCLK) {
            const int row = reinterpret_cast<const NMITEMACTIVATE&>(header).iItem;
            // A double-click on the empty part of the list reports item -1, which has no key.
            if (row < 0)
                return false;
            if (store)
                presenter_.storeDoubleClicked(keyAt(list, row));
            else
                presenter_.mineDoubleClicked(keyAt(list, row));
        }
        return false;
    }

    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override
    {
        switch (message) {
        case WM_CTLCOLORSTATIC:
            // This message comes for each static control, named by lParam; only the notice is
            // coloured here.
            if (reinterpret_cast<HWND>(lParam) != item(IDC_SHOP_NOTICE))
                return false;
            result = redOnButtonFace(reinterpret_cast<HDC>(wParam));
            return true;
        default:
            return false;
        }
    }

    // Each row carries its key as data, so the key stays right when deletions shift the row
    // numbers.
    static ShopKey keyAt(const ListView& list, int row) { return {static_cast<std::int32_t>(list.rowData(row))}; }

    void addStoreRow(const StoreRow& row) override
    {
        const int index = store_.insertRow(row.key.value, row.name);
        store_.setCell(index, typeColumn, row.type);
        store_.setCell(index, priceColumn, row.price);
    }

    void addMineRow(const MineRow& row) override
    {
        const int index = mine_.insertRow(row.key.value, row.name);
        mine_.setCell(index, typeColumn, row.type);
        mine_.setCell(index, qtyColumn, row.qty);
        mine_.setCell(index, sellForColumn, row.sellFor);
    }

    void setMineQty(ShopKey key, std::string_view qty) override
    {
        if (const auto row = mine_.findRow(key.value))
            mine_.setCell(*row, qtyColumn, qty);
    }

    void removeMineRow(ShopKey key) override
    {
        if (const auto row = mine_.findRow(key.value))
            mine_.deleteRow(*row);
    }

    void setNotice(std::string_view notice) override { setWindowText(item(IDC_SHOP_NOTICE), notice); }
    void setCash(std::string_view cash) override { setWindowText(item(IDC_SHOP_CASH), cash); }
    void enableBuy(bool enabled) override { enableButton(IDC_SHOP_BUY, enabled, store_); }
    void enableSell(bool enabled) override { enableButton(IDC_SHOP_SELL, enabled, mine_); }

    // A button greyed under the keyboard focus hands the focus to its list.
    void enableButton(int id, bool enabled, const ListView& list)
    {
        // Focus is read before the button changes, because disabling it can disturb the focus.
        const bool focused = GetFocus() == item(id);
        enable(id, enabled);
        // With TRUE as the last argument, wParam is the handle of the control to focus. Going
        // through the dialog also keeps its default button in step, which a bare SetFocus would
        // not.
        if (!enabled && focused)
            SendMessageA(window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list.window()), TRUE);
    }

    ShopPresenter& presenter_;
    ListView store_;
    ListView mine_;
};

} // namespace

bool runShopDialog(ModalStack& stack, ShopPresenter& shop)
{
    ShopDialog dialog(shop);
    return dialog.run(stack, IDD_SHOP) == IDCANCEL;
}

} // namespace zarvok::win32
