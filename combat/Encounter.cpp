/*
 * Chooses the enemy for a fight, runs the fight through the dialog port and pays out the loot. The
 * presenter keeps the encounter's counts after the dialog has closed, and searchBodies works from
 * them. Only a group killed or put to flight is searched.
 */
#include "combat/Encounter.h"

#include "combat/EncounterState.h"
#include "combat/FightPresenter.h"
#include "ports/DialogPort.h"
#include "ports/SoundPort.h"
#include "rules/ArmsCatalogue.h"
#include "rules/Format.h"
#include "rules/Game.h"
#include "rules/InfoLog.h"
#include "rules/Status.h"

#include <numeric>

namespace zarvok {

namespace {


constexpr std::int32_t totalEnemyWeight = std::accumulate(
    enemies.begin(), enemies.end(), 0, [](std::int32_t sum, const Enemy& enemy) { return sum + enemy.weight; });

} // namespace

int pickEnemy(Game& game)
{
    std::int32_t r = game.random() % totalEnemyWeight;
    int index = 0;
    // With weights 5, 3 and 2 a draw of 6 passes the first enemy, leaving 1, and stops at the
    // second. The draw is below the total, so the loop ends inside the table.
    while (r >= enemies[index].weight) {
        r -= enemies[index].weight;
        ++index;
    }
    return index;
}

FightOutcome runEncounter(Game& game)
{
    FightPresenter fight(game);
    const FightOutcome outcome = game.ports.dialogs.runFight(fight);
    if (outcome == FightOutcome::KilledAll || outcome == FightOutcome::Fled)
        searchBodies(game, fight.encounter());
    return outcome;
}

void searchBodies(Game& game, const EncounterState& encounter)
{
    const std::int32_t loot = enemies[encounter.enemy].loot;
    // Animals carry nothing, and a zero loot would leave nothing to draw from.
    if (loot == 0)
        return;
    const std::int32_t pocket = 10 * loot;
    std::int64_t found = 0;
    // Counts the dead only: enemies that fled take their money with them.
    for (std::int32_t body = 0; body < encounter.startCount - encounter.remaining; ++body) {
        // One body in five is poor: a loot of 100 gives 50 to 149 there and 500 to 1499 on the
        // others.
        if (game.random() % 5 == 0)
            found += loot / 2 + game.random() % loot;
        else
            found += pocket / 2 + game.random() % pocket;
    }
    if (found <= 0)
        return;
    // Added in 64 bits and then clamped, so a rich player's cash cannot wrap round.
    game.state.cash = clampToInt32(game.state.cash + found);
    appendBold(game.ports.main.log(), green, format("You search the bodies and find $%s!", {formatMoney(found)}));
    game.ports.sound.play(Sound::Money);
    refreshStatus(game);
}

} // namespace zarvok
