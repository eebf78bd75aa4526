#pragma once

#include "ports/MainView.h"

#include <optional>

namespace zarvok {

class Game;

// The selection of `list` became `good` (none: nothing selected). The other
// list follows: it selects the same good when it has a row for it, and
// clears its selection otherwise.
void onListSelection(Game& game, MainList list, std::optional<int> good);

// A double click runs the list's action (Buy or Sell) when its button is enabled.
void onListDoubleClick(Game& game, MainList list);

} // namespace zarvok
