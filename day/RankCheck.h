#pragma once

namespace zarvok {

class Game;

// Promotes or demotes one rank after three advances spent in another rank's range.
void checkRank(Game& game);

} // namespace zarvok
