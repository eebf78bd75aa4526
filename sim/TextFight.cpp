/*
 * Runs the fight dialog as text. runFight() opens the presenter on a view that writes to the
 * transcript, then converse() feeds it commands one at a time. The presenter's button flags decide
 * whether a button's command is carried out or refused. Only `close` gives a result and ends the
 * loop; after the other commands the next line is read.
 */
#include "sim/Runner.h"

#include "combat/FightPresenter.h"
#include "resource.h"
#include "rules/Format.h"
#include "sim/QuietViews.h"

#include <vector>

namespace zarvok::sim {

namespace {

// The fight's title, "# Left:", its weapon list and its log.
class FightText : public TextView<QuietFight> {
public:
    explicit FightText(Transcript& out) : TextView(out), log_(out, "fight-log", "fight-clear"), left_(out, "left") {}
    void setTitle(std::string_view title) override { dialogOpened(out_, IDD_FIGHT, title); }
    void setLeft(std::int32_t remaining) override { left_.set(std::to_string(remaining)); }
    void showWeapons(const std::vector<WeaponRow>& rows) override
    {
        std::vector<int> shown;
        for (const WeaponRow& row : rows)
            shown.push_back(row.row);
        // A list equal to the one last printed is not printed again. weapons_ starts without a
        // value, so the first list is printed even when it is empty. Rows 0 and 2 print as
        // "weapons 0 2".
        if (weapons_ == shown)
            return;
        weapons_ = shown;
        std::string line = "weapons";
        for (int row : shown)
            line += format(" %d", {row});
        out_.line(line);
    }
    LogPort& log() override { return log_; }

private:
    TextLog log_;
    ContentLine left_;
    std::optional<std::vector<int>> weapons_;
};

} // namespace

FightOutcome Runner::runFight(FightPresenter& fight)
{
    FightText view(out_);
    // The mirror hears of the dialog before fight.open() starts to fill the view.
    opened(IDD_FIGHT);
    Mirrored<FightView> shown(view, mirror_ ? &mirror_->fight() : nullptr);
    fight.open(shown);
    constexpr int closed = static_cast<int>(FightOutcome::Closed);
    const auto ended = converse(IDD_FIGHT, Window::Fight, closed, [&](const Command& command) -> std::optional<int> {
        const std::string& word = command.word;
        // Fetched again for each command, because the one before may have changed which buttons
        // are enabled.
        const FightButtons& buttons = fight.buttons();
        // Selecting is no button, so it is checked against the list instead of the flags.
        if (word == "select") {
            const int row = static_cast<int>(*command.number);
            if (!fight.isListed(row))
                refuse("that weapon is not in the list");
            else
                fight.selectWeapon(row);
            return std::nullopt;
        }
        // A word that is none of the four named here is treated as `close`, both in this test and
        // in the calls below.
        const bool enabled = word == "surrender" ? buttons.surrender
                             : word == "run"     ? buttons.run
                             : word == "bribe"   ? buttons.bribe
                             : word == "fight"   ? buttons.fight
                                                 : buttons.close;
        if (!enabled)
            refuse("that button is disabled");
        else if (word == "surrender")
            fight.trySurrender();
        else if (word == "run")
            fight.tryRun();
        else if (word == "bribe")
            fight.tryBribe();
        else if (word == "fight")
            fight.useWeapon();
        else
            return static_cast<int>(fight.close());
        return std::nullopt;
    });
    // No result means the input ended during the fight, which counts as Closed.
    return static_cast<FightOutcome>(ended.value_or(closed));
}

} // namespace zarvok::sim
