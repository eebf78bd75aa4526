#pragma once

#include "tools/Synth.h"

#include <vector>

namespace zarvok::assets {

// Sample rate of every short clip; low, to keep the executable small.
inline constexpr int clipRate = 11025;

// 101-105 (beatings), 501-509 (weapons and the run).
std::vector<Clip> fightClips();

// 201-209 and 401: money, dumping, hospital, siren, death, top score, rats,
// dogs, losses and leaving the shop.
std::vector<Clip> eventClips();

// 601-604: the loan shark's talk, more menacing each day.
std::vector<Clip> sharkTalkClips();

// 1: the opening tune of the splash.
Clip openingTune();

} // namespace zarvok::assets
