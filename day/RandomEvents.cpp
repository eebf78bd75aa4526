/*
 * Draws at most one random event a day by weight and applies its effect to goods, cash or arms, or
 * starts an encounter. drawRandomEvent() picks the table row, runEventRule() sends it to the rule
 * for its kind, and the rule changes the game state, logs the row's message and in some cases
 * plays a sound. A rule that finds nothing to act on returns silently, and no other event is drawn
 * in its place. Rules that change a holding call syncHolding() once the new amount is stored.
 */
#include "day/RandomEvents.h"

#include "combat/Encounter.h"
#include "ports/SoundPort.h"
#include "rules/Format.h"
#include "rules/Game.h"
#include "rules/InfoLog.h"
#include "rules/MainLists.h"
#include "rules/Status.h"

#include <algorithm>
#include <numeric>

namespace zarvok {

namespace {


// The singular format takes the name alone, the plural one the count and then the name.
std::string goodsPhrase(const RandomEvent& event, std::int32_t n, std::string_view name)
{
    return n == 1 ? format(event.oneFormat, {name}) : format(event.manyFormat, {n, name});
}

// A full store loses the event without a message. Otherwise the find is cut to the free space, so
// the total held cannot pass the rank's capacity.
void gainGoods(Game& game, const RandomEvent& event)
{
    const std::int32_t capacity = game.rank().capacity;
    const std::int32_t held = totalHeld(game);
    if (held >= capacity)
        return;
    const int index = game.random() % goodCount;
    // One find in ten is large, 5 to 14 units; the others are 1 to 3.
    std::int32_t n = game.random() % 10 == 0 ? game.random() % 10 + 5 : game.random() % 3 + 1;
    n = std::min(n, capacity - held);

    GoodState& good = game.goods[index];
    if (!isHeldRow(game, index)) {
        good.paid = 0;
        good.held = n;
    } else {
        // The new units cost nothing, so they lower the average price paid: 10 units at 60 plus 5
        // free ones give 600 / 15 = 40. This must run before held grows, and the 64-bit product
        // cannot overflow.
        good.paid = static_cast<std::int32_t>(std::int64_t{good.held} * good.paid / (std::int64_t{good.held} + n));
        good.held += n;
    }
    syncHolding(game, index);
    appendBold(game.ports.main.log(), green, format(event.message, {goodsPhrase(event, n, drugs[index].name)}));
}

void loseGoods(Game& game, const RandomEvent& event)
{
    const auto& rows = game.lists.holdings;
    if (rows.empty())
        return;
    // The list holds indices of goods, not units, so each held good is equally likely whatever its
    // amount.
    const int index = rows[static_cast<std::size_t>(game.random()) % rows.size()];
    GoodState& good = game.goods[index];
    // Takes between one unit and the whole holding. A listed good must have at least one unit, or
    // the modulus would be zero.
    const std::int32_t n = game.random() % good.held + 1;
    good.held -= n;
    syncHolding(game, index);
    game.ports.sound.play(Sound::Loss);
    appendBold(game.ports.main.log(), red, format(event.message, {goodsPhrase(event, n, drugs[index].name)}));
}

// One amount in ten is 1000 to 5999, the others 100 to 599.
std::int32_t drawCashAmount(Game& game)
{
    return game.random() % 10 == 0 ? game.random() % 5000 + 1000 : game.random() % 500 + 100;
}

void gainCash(Game& game, const RandomEvent& event)
{
    const std::int32_t amount = drawCashAmount(game);
    game.state.cash = clampToInt32(std::int64_t{game.state.cash} + amount);
    appendBold(game.ports.main.log(), green, format(event.message, {formatMoney(amount)}));
    refreshStatus(game);
    game.ports.sound.play(Sound::Money);
}

void loseCash(Game& game, const RandomEvent& event)
{
    std::int32_t& cash = game.state.cash;
    if (cash <= 0)
        return;
    // The loss is capped at the cash in hand, so it can reach zero but not pass it. The check
    // above matters here: with negative cash the minimum would be negative and the subtraction
    // would add money.
    const std::int32_t amount = std::min(drawCashAmount(game), cash);
    cash -= amount;
    game.ports.sound.play(Sound::Loss);
    appendBold(game.ports.main.log(), red, format(event.message, {formatMoney(amount)}));
    refreshStatus(game);
}

void seizeGoods(Game& game, const RandomEvent& event)
{
    const auto& rows = game.lists.holdings;
    if (rows.empty())
        return;
    const int index = rows[static_cast<std::size_t>(game.random()) % rows.size()];
    game.goods[index].held = 0;
    syncHolding(game, index);
    game.ports.sound.play(Sound::Loss);
    const std::string_view name = drugs[index].name;
    appendBold(game.ports.main.log(), red, format(event.message, {name, name}));
}

// Picks a row by half-open weight ranges in table order among those `counts` accepts.
template <typename Counts>
int pickWeighted(Game& game, Counts counts)
{
    // The weights must add up to more than zero, and `counts` must give the same answer in both
    // passes. Weights 5, 0 and 3 total 8: draws 0 to 4 take row 0 and 5 to 7 take row 2, while a
    // row of weight zero is passed over.
    std::int32_t total = 0;
    for (int row = 0; row < armsCount; ++row)
        total += counts(row);
    std::int32_t r = game.random() % total;
    for (int row = 0; row < armsCount; ++row) {
        const std::int32_t weight = counts(row);
        if (r < weight)
            return row;
        r -= weight;
    }
    return armsCount - 1;
}

// The find is 1 up to the room left, so ammo stays within maxAmmo. Whether the matching item is
// owned is not checked.
void findAmmo(Game& game, const RandomEvent& event, int row)
{
    const ArmsItem& item = armsItems[row];
    std::int32_t& ammo = game.arms[row].ammo;
    if (ammo >= item.maxAmmo)
        return;
    const std::int32_t n = game.random() % (item.maxAmmo - ammo) + 1;
    ammo += n;
    const std::string phrase =
        n == 1 ? format(event.oneFormat, {item.ammoName}) : format(event.manyFormat, {n, item.ammoPlural});
    appendBold(game.ports.main.log(), green, format(event.message, {phrase}));
}

void gainArms(Game& game, const RandomEvent& event)
{
    // Four times in five only rows with both a name and an ammo name compete, and the find is
    // ammunition. Otherwise all rows compete by findWeight, and a row without a name still yields
    // ammunition.
    if (game.random() % 5 != 0) {
        const int row = pickWeighted(game, [](int row) {
            const ArmsItem& item = armsItems[row];
            return !item.name.empty() && !item.ammoName.empty() ? item.findWeight : 0;
        });
        findAmmo(game, event, row);
        return;
    }
    const int row = pickWeighted(game, [](int row) { return armsItems[row].findWeight; });
    const ArmsItem& item = armsItems[row];
    if (item.name.empty()) {
        findAmmo(game, event, row);
        return;
    }
    game.arms[row].owned += 1;
    appendBold(game.ports.main.log(), green, format(event.message, {format(event.oneFormat, {item.name})}));
}

void breakArms(Game& game, const RandomEvent& event)
{
    constexpr std::int32_t dearest =
        std::max_element(armsItems.begin(), armsItems.end(), [](const auto& a, const auto& b) {
            return a.price < b.price;
        })->price;
    // Cheap things break more often.
    const auto weight = [&game](int row) {
        // With a dearest price of 1000, an owned item at 200 weighs 5 and the dearest weighs 1. No
        // price exceeds the dearest, so the division gives an owned item at least 1.
        const ArmsItem& item = armsItems[row];
        return !item.name.empty() && game.arms[row].owned != 0 ? dearest / item.price : 0;
    };
    // pickWeighted() divides by the sum of the weights, so it must not be called when nothing
    // owned can break.
    bool any = false;
    for (int row = 0; row < armsCount; ++row)
        any = any || weight(row) > 0;
    if (!any)
        return;
    const int row = pickWeighted(game, weight);
    game.arms[row].owned -= 1;
    game.ports.sound.play(Sound::Loss);
    appendBold(game.ports.main.log(), red, format(event.message, {armsItems[row].name}));
}

// The player may be dead on return; advanceDay() tests for that once the event is over.
void encounter(Game& game, const RandomEvent& event)
{
    appendBold(game.ports.main.log(), red, event.message);
    runEncounter(game);
}

} // namespace

void runEventRule(Game& game, const RandomEvent& event)
{
    switch (event.kind) {
    case RandomEventKind::GainGoods: return gainGoods(game, event);
    case RandomEventKind::LoseGoods: return loseGoods(game, event);
    case RandomEventKind::GainCash: return gainCash(game, event);
    case RandomEventKind::LoseCash: return loseCash(game, event);
    case RandomEventKind::SeizeGoods: return seizeGoods(game, event);
    case RandomEventKind::GainArms: return gainArms(game, event);
    case RandomEventKind::BreakArms: return breakArms(game, event);
    case RandomEventKind::Encounter: return encounter(game, event);
    }
}

void drawRandomEvent(Game& game)
{
    // Half of the days have no event.
    if (game.random() % 2 != 0)
        return;
    const std::int32_t total = std::accumulate(randomEvents.begin(), randomEvents.end(), 0,
                                               [](std::int32_t sum, const RandomEvent& event) { return sum + event.weight; });
    std::int32_t r = game.random() % total;
    for (const RandomEvent& event : randomEvents) {
        if (r < event.weight) {
            runEventRule(game, event);
            break;
        }
        r -= event.weight;
    }
    // Covers the rules that change goods or arms without refreshing the status themselves.
    refreshStatus(game);
}

} // namespace zarvok
