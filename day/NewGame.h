#pragma once

namespace zarvok {

class Game;

// Resets everything to the opening position and opens day 1.
void newGame(Game& game);

} // namespace zarvok
