#pragma once

#include "combat/Encounter.h"

#include <cstdint>
#include <optional>

namespace zarvok {

class Game;

// One encounter: written when the fight dialog opens, read by the search of
// the bodies after it has closed.
struct EncounterState {
    int enemy = 0;
    std::int32_t startCount = 0;
    std::int32_t remaining = 0;
    std::int32_t bribePerHead = 0;
    // Set once the fight is over; Close is enabled from then on.
    std::optional<FightOutcome> outcome;
};

// Goes through the pockets of the enemies killed in the encounter and adds
// what is found to the cash, reporting it in the main log.
void searchBodies(Game& game, const EncounterState& encounter);

} // namespace zarvok
