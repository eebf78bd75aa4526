#pragma once

namespace zarvok {

class Game;

// May set a rumoured swing for tomorrow and say so in the log.
void spreadRumour(Game& game);

} // namespace zarvok
