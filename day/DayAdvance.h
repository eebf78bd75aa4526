#pragma once

namespace zarvok {

class Game;

// One game day: the clock of the game, run by Tomorrow and by a new game.
void advanceDay(Game& game);

} // namespace zarvok
