#pragma once

namespace zarvok {

class Game;
struct RandomEvent;

// Draws the day's random event, if any, and runs its rule.
void drawRandomEvent(Game& game);

// The rule of the event's kind, applied to that row.
void runEventRule(Game& game, const RandomEvent& event);

} // namespace zarvok
