#pragma once

#include <cstdint>

namespace zarvok {

class Game;

enum class FightOutcome : std::int32_t {
    Dead = 0,
    Surrendered = 1,
    Closed = 2, // the window system closed the dialog
    Escaped = 3,
    KilledAll = 4,
    Fled = 5,
};

// An enemy chosen by weight.
int pickEnemy(Game& game);

// Runs the fight dialog over the main window and, when the enemies are dead
// or fled, searches the bodies.
FightOutcome runEncounter(Game& game);

} // namespace zarvok
