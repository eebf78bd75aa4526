/*
 * Shows a fight as a modal dialog and serves as the view of its presenter. Button presses and list
 * notifications go to the presenter, which applies the rules and calls the overrides here to
 * update the controls. The log and the weapon list are bound to their controls in onInit before
 * the presenter is opened, because opening already writes to both. When the dialog ends, its
 * result code is the fight's outcome.
 */
#include "combat/FightDialog.h"

#include "combat/Encounter.h"
#include "combat/FightPresenter.h"
#include "resource.h"
#include "win32/HealthBar.h"
#include "win32/ListView.h"
#include "win32/RichEditLog.h"
#include "win32/Win32Colour.h"
#include "win32/WindowText.h"

#include <array>
#include <optional>
#include <string>

namespace zarvok::win32 {

namespace {

constexpr int ammoColumn = 1;

class FightDialog final : public Dialog, public FightView {
public:
    explicit FightDialog(FightPresenter& presenter) : presenter_(presenter) {}

private:
    bool onInit() override
    {
        log_ = RichEditLog(window(), IDC_FIGHT_LOG);
        weapons_ = ListView(item(IDC_WEAPON_LIST));
        weapons_.addColumns(weaponColumns);
        weapons_.setFullRowSelect();
        presenter_.open(*this);
        // Not a button: a stray Enter must not surrender or run.
        focus(weapons_.window());
        // The focus has been placed by hand; false is the answer WM_INITDIALOG expects in that
        // case.
        return false;
    }

    void onClose() override { end(static_cast<INT_PTR>(FightOutcome::Closed)); }

    bool onCommand(int id, int, HWND) override
    {
        switch (id) {
        case IDC_SURRENDER:
            presenter_.trySurrender();
            break;
        case IDC_RUN:
            presenter_.tryRun();
            break;
        case IDC_BRIBE:
            presenter_.tryBribe();
            break;
        case IDC_FIGHT:
            presenter_.useWeapon();
            break;
        case IDOK:
            // Enter asks for IDOK too, even while Close is greyed.
            if (presenter_.buttons().close)
                end(static_cast<INT_PTR>(presenter_.close()));
            break;
        case IDCANCEL:
            // Escape: the fight goes on.
            break;
        default:
            return false;
        }
        return true;
    }

    bool onNotify(const NMHDR& header) override
    {
        if (header.idFrom != IDC_WEAPON_LIST)
            return false;
        if (header.code == LVN_ITEMCHANGED) {
            const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
            // The list reports every state change, so only a flip of the selected bit counts: from
            // 0 to selected and focused passes, losing the focus alone does not. The selection is
            // then read afresh from the list, which also covers a row being deselected.
            if ((change.uOldState ^ change.uNewState) & LVIS_SELECTED)
                presenter_.selectWeapon(selectedWeapon());
        } else if (header.code == NM_DBLCLK) {
            // A double click on the empty part of the list carries row -1. On a real row the
            // presenter uses the weapon it already has as selected.
            if (reinterpret_cast<const NMITEMACTIVATE&>(header).iItem >= 0)
                presenter_.useWeapon();
        }
        return false;
    }

    std::optional<int> selectedWeapon() const
    {
        const auto row = weapons_.selectedRow();
        // The row's data is the weapon's index in the arms table, not its place in the list, which
        // runs in another order.
        return row ? std::optional(static_cast<int>(weapons_.rowData(*row))) : std::nullopt;
    }

    void setTitle(std::string_view title) override { setWindowText(window(), title); }
    void setEnemyName(std::string_view name) override { setWindowText(item(IDC_ENEMY), name); }
    void setLeft(std::int32_t remaining) override { setText(IDC_LEFT, std::to_string(remaining).c_str()); }
    void showHealth(const HealthShown& shown) override
    {
        // Qualified because this member hides the free function of the same name.
        win32::showHealth(item(IDC_FIGHT_HEALTH), shown.health, colorRef(shown.colour));
    }

    void showButtons(const FightButtons& buttons) override
    {
        // Read before the buttons change, to tell below whether the control in use has just been
        // greyed.
        const HWND focused = GetFocus();
        enable(IDC_SURRENDER, buttons.surrender);
        enable(IDC_RUN, buttons.run);
        enable(IDC_BRIBE, buttons.bribe);
        enable(IDC_FIGHT, buttons.fight);
        enable(IDOK, buttons.close);
        if (buttons.close) {
            SendMessageA(window(), DM_SETDEFID, IDOK, 0);
            focus(item(IDOK));
        } else if (IsChild(window(), focused) && !IsWindowEnabled(focused)) {
            // A greyed button would leave the keyboard nowhere to go.
            focus(weapons_.window());
        }
    }

    // Moves the focus by message and not with SetFocus, so that the dialog manager also keeps the
    // default button's border right.
    void focus(HWND control) { SendMessageA(window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE); }

    void showWeapons(const std::vector<WeaponRow>& rows) override
    {
        weapons_.clear();
        for (const WeaponRow& row : rows)
            weapons_.setCell(weapons_.insertRow(row.row, row.name), ammoColumn, row.ammo);
    }

    void showAmmo(int row, std::string_view ammo) override
    {
        if (const auto found = weapons_.findRow(row))
            weapons_.setCell(*found, ammoColumn, ammo);
    }

    LogPort& log() override { return log_; }

    void repaintLog() override
    {
        // Paints at once: the presenter may next wait for a sound to finish, and the new line
        // would otherwise not show until after it.
        RedrawWindow(item(IDC_FIGHT_LOG), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }

    FightPresenter& presenter_;
    RichEditLog log_;
    ListView weapons_;
};

} // namespace

FightOutcome runFightDialog(ModalStack& stack, FightPresenter& fight)
{
    // The result is cast straight to an outcome, so a dialog ended with IDCANCEL, which is 2, has
    // to read as Closed.
    static_assert(static_cast<int>(FightOutcome::Closed) == IDCANCEL);
    FightDialog dialog(fight);
    const INT_PTR result = dialog.run(stack, IDD_FIGHT);
    // A dialog that could not be shown ended nothing.
    return result < 0 ? FightOutcome::Closed : static_cast<FightOutcome>(result);
}

} // namespace zarvok::win32
