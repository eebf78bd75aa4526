#pragma once

#include "tools/Synth.h"

namespace zarvok::assets {

// Struck metal: a few inharmonic partials, the higher ones dying sooner.
void bell(Track& track, double at, double frequency, double decay, double gain);

// A blow on something soft: a low tone falling in pitch with a slap of noise
// on top. Weight 1 is a fist; heavier is deeper and longer.
void thud(Track& track, double at, double weight, Noise& noise, double gain);

// Band-passed noise with a strike envelope: clicks, slaps, splashes, hats.
void noiseHit(Track& track, double at, double centre, double q, double decay, Noise& noise, double gain);

// A gun report; size 1 is a pistol, bigger is deeper and longer.
void gunshot(Track& track, double at, double size, Noise& noise, double gain);

// A blast: noise whose brightness dies away over a low rumble.
void explosion(Track& track, double at, double length, Noise& noise, double gain);

} // namespace zarvok::assets
