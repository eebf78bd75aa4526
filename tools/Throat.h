#pragma once

#include "tools/Synth.h"

namespace zarvok::assets {

// The first three resonances of the vocal tract for one vowel, in Hz.
struct Vowel {
    double f1;
    double f2;
    double f3;
};

inline constexpr Vowel vowelA{730.0, 1090.0, 2440.0};
inline constexpr Vowel vowelE{530.0, 1840.0, 2480.0};
inline constexpr Vowel vowelI{270.0, 2290.0, 3010.0};
inline constexpr Vowel vowelO{570.0, 840.0, 2410.0};
inline constexpr Vowel vowelU{300.0, 870.0, 2240.0};

Vowel blend(const Vowel& from, const Vowel& to, double share);

// A buzzing source shaped by three formant filters: grunts, screams, barks
// and murmured talk all come from here.
class Throat {
public:
    Throat(int rate, std::uint32_t seed);

    // One sample of a voice at `pitch` Hz on `vowel`; `breath` (0..1) mixes
    // in noise, for hoarse or whispered sounds.
    double step(double pitch, const Vowel& vowel, double breath);

private:
    int rate_;
    Oscillator glottis_;
    Noise noise_;
    Filter formant1_;
    Filter formant2_;
    Filter formant3_;
};

} // namespace zarvok::assets
