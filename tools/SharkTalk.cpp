#include "tools/Instruments.h"
#include "tools/Sounds.h"
#include "tools/Throat.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace zarvok::assets {

namespace {

using std::numbers::pi;
constexpr int rate = clipRate;

// Murmured words with no language: one vowel a syllable, a hiss of a
// consonant in front of each, the pitch falling like a statement.
struct Speech {
    int number;
    std::string_view vowels; // one letter (a, e, i, o, u) a syllable
    double syllable;         // seconds
    double pitch;            // Hz at the start
    double fall;             // share of the pitch lost by the end
    double breath;           // hoarseness, 0..1
    double growl;            // depth of the throat's rattle, 0..1
};

Vowel vowelFor(char letter)
{
    switch (letter) {
    case 'a': return vowelA;
    case 'e': return vowelE;
    case 'i': return vowelI;
    case 'o': return vowelO;
    default: return vowelU;
    }
}

void speak(Track& track, double at, const Speech& speech)
{
    const double length = speech.syllable * static_cast<double>(speech.vowels.size());
    Throat throat(rate, static_cast<std::uint32_t>(speech.number));
    track.add(at, length, [&](double t) {
        const auto index = std::min(static_cast<std::size_t>(t / speech.syllable), speech.vowels.size() - 1);
        const double x = t / speech.syllable - static_cast<double>(index);
        const Vowel previous = vowelFor(speech.vowels[index == 0 ? 0 : index - 1]);
        const Vowel vowel = blend(previous, vowelFor(speech.vowels[index]), std::min(1.0, 4.0 * x));
        const double stress = index % 3 == 0 ? 1.08 : 1.0;
        const double pitch = speech.pitch * stress * (1.0 - speech.fall * t / length);
        const double voiced = x < 0.85 ? std::pow(std::sin(pi * x / 0.85), 0.7) : 0.0;
        const double rattle = 1.0 - speech.growl + speech.growl * std::abs(std::sin(2.0 * pi * 28.0 * t));
        return voiced * rattle * throat.step(pitch, vowel, speech.breath);
    });
    Noise noise(static_cast<std::uint32_t>(speech.number) * 31);
    for (std::size_t i = 0; i < speech.vowels.size(); i += 2)
        noiseHit(track, at + speech.syllable * static_cast<double>(i), 3000.0, 2.0, 0.012, noise, 0.15);
}

Clip talk(const Speech& speech, double seconds, double peak)
{
    Track track(rate, seconds);
    speak(track, 0.05, speech);
    return track.finish(speech.number, peak);
}

// The third day's talk ends with a fist on the table.
Clip threat()
{
    const Speech speech{603, "oaauoaa", 0.16, 88.0, 0.2, 0.35, 0.6};
    Track track(rate, 1.5);
    speak(track, 0.05, speech);
    Noise noise(6030);
    thud(track, 1.22, 1.6, noise, 0.3);
    return track.finish(603, 0.9);
}

} // namespace

std::vector<Clip> sharkTalkClips()
{
    // Each day overdue the shark speaks lower, rougher and louder.
    return {
        talk({601, "aoeuao", 0.15, 135.0, 0.15, 0.15, 0.0}, 1.0, 0.5),
        talk({602, "oaeaouaa", 0.13, 108.0, 0.2, 0.25, 0.3}, 1.15, 0.7),
        threat(),
        talk({604, "eeee", 0.18, 145.0, 0.25, 0.5, 0.0}, 0.85, 0.8), // a sly laugh
    };
}

} // namespace zarvok::assets
