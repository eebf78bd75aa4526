#pragma once

namespace zarvok {

class Game;

// Draws the day's random event, if any, and runs its rule.
void drawRandomEvent(Game& game);

} // namespace zarvok
