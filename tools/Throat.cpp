/*
 * Makes a voice by sending one mixed source through three parallel band-pass filters, retuned on
 * each call so that vowels and pitch can glide.
 */
#include "tools/Throat.h"

namespace zarvok::assets {

Vowel blend(const Vowel& from, const Vowel& to, double share)
{
    return {from.f1 + (to.f1 - from.f1) * share, from.f2 + (to.f2 - from.f2) * share,
            from.f3 + (to.f3 - from.f3) * share};
}

Throat::Throat(int rate, std::uint32_t seed) : rate_(rate), noise_(seed) {}

double Throat::step(double pitch, const Vowel& vowel, double breath)
{
    // Breath 0 gives a pure saw and 1 pure noise; both generators advance either way.
    const double source = (1.0 - breath) * saw(glottis_.step(pitch, rate_)) + breath * noise_.next();
    formant1_.bandPass(vowel.f1, 8.0, rate_);
    formant2_.bandPass(vowel.f2, 12.0, rate_);
    formant3_.bandPass(vowel.f3, 18.0, rate_);
    return formant1_.process(source) + 0.7 * formant2_.process(source) + 0.4 * formant3_.process(source);
}

} // namespace zarvok::assets
