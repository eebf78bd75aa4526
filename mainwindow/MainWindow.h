#pragma once

namespace zarvok {

class Game;

// The main window as it opens: every chart series named, with its normal
// range, no game running and the buttons of between games.
void openMainWindow(Game& game);

// The main window's commands.
void onNewGame(Game& game);
void onTomorrow(Game& game);

} // namespace zarvok
