/*
 * Plays one fight by the rules and reports to the view handed to open, which must be called before
 * any action. Surrender, run, bribe and weapon use first check their flag in buttons_, so a call
 * that comes while the button is greyed does nothing. A failed attempt is answered by enemyAttack,
 * and so is a hit that leaves the group standing its ground. Cash, health and ammunition change
 * directly in the game as the fight goes on, while encounter_ holds the group's counts and, once
 * endFight has run, the outcome.
 */
#include "combat/FightPresenter.h"

#include "ports/SoundPort.h"
#include "rules/ArmsCatalogue.h"
#include "rules/Format.h"
#include "rules/Game.h"
#include "rules/InfoLog.h"
#include "rules/MainLists.h"
#include "rules/Status.h"
#include "trading/QuantityPrompt.h"

#include <algorithm>

namespace zarvok {

namespace {

// The longest odds of shaking off a group: one in this many.
constexpr std::int32_t worstRunOdds = 10;

std::string ammoCell(const ArmsItem& item, const ArmsCount& count)
{
    return item.needsAmmo() ? std::to_string(count.ammo) : "N/A";
}

// Usable rows, each put on top of the ones before, so the list runs in
// reverse table order.
std::vector<WeaponRow> usableWeapons(const Game& game)
{
    std::vector<WeaponRow> rows;
    // Each entry keeps its index in the arms table; selection, ammunition updates and the view
    // name a weapon by it, whatever its place in the list.
    for (int row = 0; row < armsCount; ++row) {
        const ArmsItem& item = armsItems[row];
        if (isUsableWeapon(item, game.arms[row]))
            rows.insert(rows.begin(), {row, std::string(item.displayName()), ammoCell(item, game.arms[row])});
    }
    return rows;
}

// A percent test: a roll of 1 to 101 below the threshold.
bool rollBelow(Game& game, std::int32_t threshold)
{
    // A threshold of 50 passes on 1 to 49, so 49 rolls in 101. At 1 or less it never passes, at
    // 102 or more it always does.
    return game.random() % 101 + 1 < threshold;
}

} // namespace

void FightPresenter::open(FightView& view)
{
    view_ = &view;
    view.showHealth(healthShown(game_.state.health));

    encounter_.enemy = pickEnemy(game_);
    const Enemy& enemy = enemies[encounter_.enemy];
    view.setTitle(format("Fighting %s", {enemy.name}));
    view.setEnemyName(enemy.name);
    if (enemy.encounterSound)
        game_.ports.sound.play(*enemy.encounterSound);

    // Groups that carry money grow with the player's rank.
    const std::int32_t base = enemy.loot != 0 ? enemy.groupSize * (game_.state.rank + 1) : enemy.groupSize;
    // A group size of 4 at rank 2 makes a base of 12 and so 6 to 17 enemies. Both counts start
    // equal; their difference is later the number killed.
    encounter_.startCount = encounter_.remaining = game_.random() % base + base / 2;
    view.setLeft(encounter_.remaining);

    buttons_ = {.surrender = enemy.surrenderChance > 0, .run = true, .bribe = enemy.bribable > 0};
    view.showButtons(buttons_);
    // From 500 to 999, drawn once, so the price a head holds for the whole fight.
    encounter_.bribePerHead = game_.random() % 500 + 500;

    log().clear();
    appendBold(log(), red,
               format("You have encountered %s! There %s of them!",
                      {enemy.name, formatCount(encounter_.startCount, "is only one", "are %d")}));

    weapons_ = usableWeapons(game_);
    view.showWeapons(weapons_);
    updateFightButton();
}

void FightPresenter::trySurrender()
{
    if (!buttons_.surrender)
        return;
    const Enemy& enemy = enemies[encounter_.enemy];
    log().clear();
    log().append("You shout out that you surrender.");
    view_->repaintLog();

    if (!rollBelow(game_, enemy.surrenderChance)) {
        log().append("Your surrender is not accepted!");
        // Changed in a copy, because setButtons compares with buttons_ and would not tell the view
        // of a change already made there. It comes before enemyAttack, which may end the fight:
        // set afterwards, the copy would bring the old buttons back.
        FightButtons buttons = buttons_;
        buttons.surrender = false;
        setButtons(buttons);
        enemyAttack();
        return;
    }

    // Read before the goods are emptied, since the arrest message depends on it.
    const bool heldGoods = totalHeld(game_) > 0;
    for (GoodState& good : game_.goods)
        good.held = 0;
    clearHoldings(game_);

    if (enemy.arrests != 0) {
        log().append("They accept your surrender.");
        log().append(heldGoods ? "They seize all your drugs! They arrest you and after a few hours in jail, you are let go."
                               : "They search you and find you are clean! A brief apology is mumbled.");
    } else {
        enemyAttack();
        game_.state.cash = 0;
        log().append("They accept your surrender but take everything! Hope you have money in the bank!");
    }
    endFight(FightOutcome::Surrendered);
}

void FightPresenter::tryRun()
{
    if (!buttons_.run)
        return;
    log().clear();
    log().append("You try to run!");
    view_->repaintLog();
    game_.ports.sound.playAndWait(Sound::Run);

    // One enemy left gives one chance in 2, three give one in 4, nine or more one in 10.
    const std::int32_t odds = std::min(encounter_.remaining + 1, worstRunOdds);
    if (game_.random() % odds == 0) {
        appendBold(log(), green, "You manage to lose them in the streets!");
        endFight(FightOutcome::Escaped);
    } else {
        log().append("You are unable to shake them.");
        enemyAttack();
    }
}

void FightPresenter::tryBribe()
{
    if (!buttons_.bribe)
        return;
    log().clear();
    const std::int32_t cash = game_.state.cash;
    const auto offer = askQuantity(game_, {"Bribe", format("You have $%s to bribe them with.", {formatMoney(cash)}),
                                           "How much do you want to offer?", cash});
    if (!offer) {
        log().append("Probably not the best time to be stingy.");
        enemyAttack();
        return;
    }
    // Only those still standing are paid for: at 600 a head three cost 1800, and exactly that is
    // enough. A lower offer costs no cash, only an attack.
    if (*offer < std::int64_t{encounter_.bribePerHead} * encounter_.remaining) {
        log().append("They laugh at your attempt!");
        enemyAttack();
        return;
    }
    game_.state.cash -= *offer;
    appendBold(log(), green, "They accept your bribe!");
    endFight(FightOutcome::Escaped);
    game_.ports.sound.play(Sound::Money);
}

void FightPresenter::selectWeapon(std::optional<int> row)
{
    // A row that is not listed leaves the earlier selection as it was; null clears it.
    if (row && !isListed(*row))
        return;
    selected_ = row;
    updateFightButton();
}

bool FightPresenter::isListed(int row) const
{
    return std::any_of(weapons_.begin(), weapons_.end(), [row](const WeaponRow& entry) { return entry.row == row; });
}

void FightPresenter::useWeapon()
{
    if (!buttons_.fight || !selected_)
        return;
    // Copied because spendAmmo clears selected_ with the last round, while the hit still needs the
    // row.
    const int row = *selected_;
    const ArmsItem& item = armsItems[row];
    log().clear();
    log().append(format("You use your %s.", {item.displayName()}));
    view_->repaintLog();

    // Spent before the roll, so a miss costs a round too.
    if (item.needsAmmo())
        spendAmmo(row);
    if (item.sound)
        game_.ports.sound.playAndWait(*item.sound);

    if (rollBelow(game_, item.hitChance)) {
        hit(row);
    } else {
        log().append("You miss!");
        enemyAttack();
    }
    view_->setLeft(encounter_.remaining);
    updateFightButton();
}

void FightPresenter::spendAmmo(int row)
{
    ArmsCount& count = game_.arms[row];
    count.ammo -= 1;
    // The last round takes the weapon off the list and drops the selection, so Fight stays greyed
    // until another is chosen.
    if (count.ammo == 0) {
        std::erase_if(weapons_, [row](const WeaponRow& entry) { return entry.row == row; });
        view_->showWeapons(weapons_);
        selectWeapon(std::nullopt);
        return;
    }
    const std::string cell = ammoCell(armsItems[row], count);
    for (WeaponRow& entry : weapons_)
        if (entry.row == row)
            entry.ammo = cell;
    view_->showAmmo(row, cell);
}

void FightPresenter::hit(int row)
{
    const ArmsItem& item = armsItems[row];
    const Enemy& enemy = enemies[encounter_.enemy];
    // Kills of 10 give 5 to 14 dead. A value of 1 is handled apart, because the formula would give
    // 0 for it.
    std::int32_t killed = item.kills == 1 ? 1 : game_.random() % item.kills + item.kills / 2;
    killed = std::min(killed, encounter_.remaining);
    encounter_.remaining -= killed;

    if (encounter_.remaining == 0) {
        appendBold(log(), green, format("You killed the remaining %d! They are all dead!", {killed}));
        endFight(FightOutcome::KilledAll);
        return;
    }
    appendBold(log(), green,
               format("You killed %d of them! Only %s.",
                      {killed, formatCount(encounter_.remaining, "%d remains", "%d remain")}));
    // Only a group cut below half its size may lose its nerve.
    if (encounter_.remaining >= encounter_.startCount / 2) {
        // Half is rounded down: of 7 enemies, 3 left still strike back, while 2 may flee.
        enemyAttack();
    } else if (game_.random() % 100 < enemy.fleeChance) {
        appendBold(log(), green, "They decide to flee!");
        endFight(FightOutcome::Fled);
    } else {
        enemyAttack();
    }
}

void FightPresenter::enemyAttack()
{
    if (encounter_.remaining < 1)
        return;
    const Enemy& enemy = enemies[encounter_.enemy];

    // Each kind of armour protects once, however many are owned.
    std::int32_t protection = 0;
    for (int row = 0; row < armsCount; ++row) {
        const std::int32_t armor = armsItems[row].armor;
        // Armour of 20 takes off 10 to 29 points. Skipping zero also keeps the remainder from
        // dividing by it.
        if (game_.arms[row].owned != 0 && armor != 0)
            protection += armor / 2 + game_.random() % armor;
    }
    std::int32_t damage = 0;
    // Each enemy left rolls for itself; with a damage of 10 a hit adds 0 to 9.
    for (std::int32_t i = 0; i < encounter_.remaining; ++i)
        if (rollBelow(game_, enemy.hitChance))
            damage += game_.random() % enemy.damage;

    // Protection is set against the whole group's damage: 25 against 25 leaves 0 and is reported
    // as a miss.
    const std::int32_t net = damage - protection;
    if (net < 1) {
        log().append("They attack you but miss!");
        return;
    }
    game_.ports.sound.play(enemy.attackSound);
    game_.state.health -= net;
    view_->showHealth(healthShown(game_.state.health));
    appendBold(log(), red, format("You have been hit for %s of damage!", {formatCount(net, "%d point", "%d points")}));
    if (game_.isDead()) {
        appendBold(log(), red, "YOU ARE DEAD!");
        endFight(FightOutcome::Dead);
    }
}

void FightPresenter::endFight(FightOutcome outcome)
{
    encounter_.outcome = outcome;
    setButtons({.close = true});
}

void FightPresenter::updateFightButton()
{
    FightButtons buttons = buttons_;
    buttons.fight = false;
    // Once there is an outcome Fight stays off, even if the player goes on selecting weapons.
    if (!encounter_.outcome && selected_) {
        const ArmsItem& item = armsItems[*selected_];
        buttons.fight = !item.needsAmmo() || game_.arms[*selected_].ammo > 0;
    }
    setButtons(buttons);
}

void FightPresenter::setButtons(const FightButtons& buttons)
{
    // Without a change the view is not called. The dialog moves the focus to Close whenever it
    // shows that button enabled, so a needless call would pull the focus away from the list.
    if (buttons == buttons_)
        return;
    buttons_ = buttons;
    view_->showButtons(buttons_);
}

} // namespace zarvok
