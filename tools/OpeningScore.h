#pragma once

#include <string_view>

namespace zarvok::assets {

// The opening tune as notes: the wave clip plays it, the MIDI resources keep it.
struct Note {
    std::string_view name; // "A4", "G#4"; "-" is a rest
    double beats;
};

// Eight bars in A minor: Am Am Dm E | Am F E Am.
inline constexpr Note openingMelody[] = {
    {"E4", 1}, {"A4", 1}, {"C5", 1}, {"B4", 0.5}, {"A4", 0.5},
    {"E5", 1.5}, {"D5", 0.5}, {"C5", 1}, {"A4", 1},
    {"D5", 1}, {"F5", 1}, {"E5", 0.5}, {"D5", 0.5}, {"C5", 1},
    {"B4", 1}, {"G#4", 1}, {"E4", 2},
    {"A4", 0.5}, {"B4", 0.5}, {"C5", 1}, {"E5", 1}, {"A5", 1},
    {"G5", 1}, {"F5", 0.5}, {"E5", 0.5}, {"D5", 1}, {"C5", 1},
    {"B4", 1}, {"D5", 1}, {"G#4", 1}, {"B4", 1},
    {"A4", 3}, {"-", 1},
};

inline constexpr std::string_view openingBassRoots[] = {"A2", "A2", "D2", "E2", "A2", "F2", "E2", "A2"};

// Semitones above (or below) A4 of a note name.
constexpr int semitonesFromA4(std::string_view name)
{
    constexpr std::string_view letters = "C D EF G A B";
    int semitone = static_cast<int>(letters.find(name[0]));
    if (name[1] == '#')
        ++semitone;
    const int octave = name.back() - '0';
    return semitone - 9 + 12 * (octave - 4);
}

} // namespace zarvok::assets
