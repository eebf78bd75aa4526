#pragma once

namespace zarvok {

class Game;

// Closes the game in the main window, reports the final score and offers it
// to the high-score table.
void endGame(Game& game);

} // namespace zarvok
