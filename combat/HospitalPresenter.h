#pragma once

#include "ports/MainView.h"

#include <cstdint>
#include <string_view>

namespace zarvok {

class Game;

// The price of healing from `health` to `desiredHealth` (both 0 to 100): the
// difference of the cubes of the damage before and after, so negative below
// the current health.
std::int32_t treatmentCost(std::int32_t health, std::int32_t desiredHealth);

inline constexpr std::string_view refusalText = "Hey man, we're into healing here, not killing!";

// What the Hospital dialog (template 109) shows.
class HospitalView {
public:
    virtual ~HospitalView() = default;
    virtual void setSliderRange(int low, int high) = 0;
    virtual void setSliderPosition(int position) = 0;
    virtual void setCash(std::string_view cash) = 0;
    virtual void showHealth(const HealthShown& health) = 0;
    virtual void setCost(std::string_view cost) = 0;
    virtual void enableOk(bool enabled) = 0;
};

// The logic of the Hospital dialog: the slider picks the health wanted and
// the price follows it. It changes nothing in the game; visitHospital pays.
class HospitalPresenter {
public:
    explicit HospitalPresenter(Game& game) : game_(game) {}
    HospitalPresenter(const HospitalPresenter&) = delete;
    HospitalPresenter& operator=(const HospitalPresenter&) = delete;

    void open(HospitalView& view);
    // The slider reports its position, taken as 0 to 100.
    void slide(int position);

    std::int32_t desiredHealth() const { return desiredHealth_; }
    std::int32_t cost() const { return cost_; }
    bool okEnabled() const;

private:
    void update();

    Game& game_;
    HospitalView* view_ = nullptr;
    std::int32_t desiredHealth_ = 0;
    std::int32_t cost_ = 0;
};

// The Hospital button: runs the dialog and, when OK ended it, pays for the
// treatment and takes the health bought.
void visitHospital(Game& game);

} // namespace zarvok
