#pragma once

#include "ports/MainView.h"

#include <cstdint>
#include <string_view>

namespace zarvok {

class Game;

// The main window's status panel and the states of its game controls, kept
// in step with the game by every rule that changes them.

// Game controls follow whether a game runs; Buy, Sell and Dump start disabled.
void updateGameButtons(Game& game);
// Rewrites the status panel and re-evaluates Tomorrow, Buy, Sell and Dump.
void refreshStatus(Game& game);
void updateActionButtons(Game& game);
void setTomorrowLabel(Game& game, std::string_view label);
void disableTomorrow(Game& game);

// The health bar's colour for a health value.
Colour healthColour(std::int32_t health);
// A health bar for a health value, coloured by its band.
HealthShown healthShown(std::int32_t health);

} // namespace zarvok
