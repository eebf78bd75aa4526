/*
 * Prices a treatment from the health wanted and settles it once the dialog is accepted. Each
 * slider move stores the clamped health, recomputes the cost and refreshes both OK and the price
 * text. The game's cash and health stay untouched until visitHospital sees the dialog end with OK.
 */
#include "combat/HospitalPresenter.h"

#include "ports/DialogPort.h"
#include "ports/SoundPort.h"
#include "rules/Format.h"
#include "rules/Game.h"
#include "rules/Status.h"

#include <algorithm>

namespace zarvok {

namespace {

constexpr int fullHealth = 100;

std::int64_t cube(std::int64_t value)
{
    return value * value * value;
}

} // namespace

std::int32_t treatmentCost(std::int32_t health, std::int32_t desiredHealth)
{
    // Health stays within 0 to 100 in play; a value set from outside must
    // not overflow the cube.
    const std::int64_t damage = fullHealth - std::clamp<std::int64_t>(health, -1000000, 1000000);
    // From 50 to 80 the damage falls from 50 to 20, so the price is 125000 - 8000 = 117000. Each
    // point costs more the worse the health is.
    return clampToInt32(cube(damage) - cube(fullHealth - std::int64_t{desiredHealth}));
}

void HospitalPresenter::open(HospitalView& view)
{
    view_ = &view;
    game_.ports.sound.play(Sound::HospitalOpens);
    const std::int32_t health = game_.state.health;
    view.setSliderRange(0, fullHealth);
    view.setSliderPosition(health);
    view.setCash(formatMoney(game_.state.cash));
    desiredHealth_ = health;
    view.showHealth(healthShown(health));
    update();
}

void HospitalPresenter::slide(int position)
{
    desiredHealth_ = std::clamp(position, 0, fullHealth);
    update();
}

bool HospitalPresenter::okEnabled() const
{
    // A cost of 0 means no change and a negative one means harm, so neither can be accepted.
    return cost_ > 0 && cost_ <= game_.state.cash;
}

void HospitalPresenter::update()
{
    cost_ = treatmentCost(game_.state.health, desiredHealth_);
    view_->enableOk(okEnabled());
    view_->setCost(cost_ < 0 ? std::string(refusalText) : formatMoney(cost_));
}

void visitHospital(Game& game)
{
    HospitalPresenter hospital(game);
    if (!game.ports.dialogs.runHospital(hospital))
        return;
    // OK is enabled only while the cash covers the cost, so this stays >= 0.
    game.state.cash -= hospital.cost();
    game.state.health = hospital.desiredHealth();
    refreshStatus(game);
    game.ports.sound.play(Sound::Money);
}

} // namespace zarvok
