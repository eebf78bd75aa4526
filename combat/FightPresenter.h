#pragma once

#include "combat/EncounterState.h"
#include "ports/MainView.h"
#include "rules/InfoLog.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarvok {

class Game;

// Enabled states of the fight dialog's buttons.
struct FightButtons {
    bool surrender = false;
    bool run = false;
    bool bribe = false;
    bool fight = false;
    bool close = false;
    friend bool operator==(const FightButtons&, const FightButtons&) = default;
};

// One entry of the weapon list: the arms row it stands for and its two cells.
struct WeaponRow {
    int row = 0;
    std::string name;
    std::string ammo;
    friend bool operator==(const WeaponRow&, const WeaponRow&) = default;
};

// What the fight dialog (template 108) shows.
class FightView {
public:
    virtual ~FightView() = default;
    virtual void setTitle(std::string_view title) = 0;
    virtual void setEnemyName(std::string_view name) = 0;
    // "# Left:".
    virtual void setLeft(std::int32_t remaining) = 0;
    virtual void showHealth(const HealthShown& health) = 0;
    virtual void showButtons(const FightButtons& buttons) = 0;
    // Replaces the whole list, top to bottom; nothing is selected afterwards.
    virtual void showWeapons(const std::vector<WeaponRow>& rows) = 0;
    // Rewrites the Ammo cell of the entry for arms row `row`.
    virtual void showAmmo(int row, std::string_view ammo) = 0;
    virtual LogPort& log() = 0;
    // Paints the log at once, so its last line shows while a sound blocks.
    virtual void repaintLog() = 0;
};

// The logic of the fight dialog. Every action changes the game at once; the
// actions of disabled buttons are ignored.
class FightPresenter {
public:
    explicit FightPresenter(Game& game) : game_(game) {}
    FightPresenter(const FightPresenter&) = delete;
    FightPresenter& operator=(const FightPresenter&) = delete;

    // The dialog opens: picks the enemy and its group and shows them.
    void open(FightView& view);

    void trySurrender();
    void tryRun();
    void tryBribe();
    // A change of the weapon list's selection; a row not listed is ignored.
    void selectWeapon(std::optional<int> row);
    // Fight, or a double-click on an entry while Fight is enabled.
    void useWeapon();
    // Close, enabled once the fight is over: the dialog's result.
    FightOutcome close() const { return encounter_.outcome.value_or(FightOutcome::Closed); }

    const FightButtons& buttons() const { return buttons_; }
    const std::vector<WeaponRow>& weapons() const { return weapons_; }
    bool isListed(int row) const;
    std::optional<int> selectedWeapon() const { return selected_; }
    const EncounterState& encounter() const { return encounter_; }

private:
    void enemyAttack();
    void endFight(FightOutcome outcome);
    void updateFightButton();
    void setButtons(const FightButtons& buttons);
    void spendAmmo(int row);
    void hit(int row);
    LogPort& log() { return view_->log(); }

    Game& game_;
    FightView* view_ = nullptr;
    EncounterState encounter_;
    FightButtons buttons_;
    std::vector<WeaponRow> weapons_;
    std::optional<int> selected_;
};

} // namespace zarvok
