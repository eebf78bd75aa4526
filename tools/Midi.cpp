/*
 * Writes the opening tune as two single-track MIDI files. Notes first become events at absolute
 * ticks, gathered voice by voice; encode then sorts them, turns the ticks into delays between
 * events and wraps the bytes in the file's chunks. Tempo is stored apart from the ticks, so both
 * files share one melody at different speeds.
 */
#include "tools/Midi.h"

#include "tools/OpeningScore.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zarvok::assets {

namespace {

// Ticks per quarter note.
constexpr int division = 96;

// A channel message and its absolute tick. bytes[0] is the status byte, which the sort in encode
// reads, so bytes must not be empty.
struct Event {
    int tick;
    std::vector<std::uint8_t> bytes;
};

// Standard MIDI files are big-endian, unlike everything else written here.
void putBig(Bytes& out, std::uint32_t value, int bytes)
{
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

// Splits the value into 7-bit groups, lowest first, then writes them highest first with the top
// bit set on all but the last. 200 becomes 0x81 0x48. Zero still gives one byte, and five groups
// hold any 32-bit value.
void putVariable(Bytes& out, std::uint32_t value)
{
    std::uint8_t groups[5];
    int count = 0;
    do {
        groups[count++] = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (count > 1)
        out.push_back(static_cast<std::uint8_t>(groups[--count] | 0x80));
    out.push_back(groups[0]);
}

std::uint8_t noteNumber(std::string_view name)
{
    // A4 is MIDI note 69, so "A2", 24 semitones lower, is 45.
    return static_cast<std::uint8_t>(69 + semitonesFromA4(name));
}

void addNote(std::vector<Event>& events, int channel, int tick, int length, std::uint8_t note, std::uint8_t velocity)
{
    const auto status = static_cast<std::uint8_t>(channel);
    events.push_back({tick, {static_cast<std::uint8_t>(0x90 | status), note, velocity}});
    events.push_back({tick + length, {static_cast<std::uint8_t>(0x80 | status), note, 0}});
}

void addMelody(std::vector<Event>& events, int channel, int ticksPerBeat)
{
    int tick = 0;
    for (const Note& note : openingMelody) {
        // Half a beat at 96 ticks is 48; the note sounds for 42, leaving a small gap before the
        // next, while tick moves on the full 48.
        const int length = static_cast<int>(note.beats * ticksPerBeat);
        if (note.name != "-")
            addNote(events, channel, tick, length - ticksPerBeat / 16, noteNumber(note.name), 100);
        tick += length;
    }
}

// One format-0 file: tempo, programs, then the notes in time order (a note's
// end before another's start at the same tick).
Bytes encode(int microsecondsPerBeat, const std::vector<std::pair<int, int>>& programs, std::vector<Event> events)
{
    // The voices were added one after another, so events arrive out of order. Sorting keeps the
    // delays below from going negative, and ending notes first stops a repeated pitch from being
    // cut off by the previous note's end.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick < b.tick || (a.tick == b.tick && (a.bytes[0] & 0xF0) == 0x80 && (b.bytes[0] & 0xF0) == 0x90);
    });
    Bytes track;
    putVariable(track, 0);
    track.insert(track.end(), {0xFF, 0x51, 0x03});
    putBig(track, static_cast<std::uint32_t>(microsecondsPerBeat), 3);
    for (const auto& [channel, program] : programs) {
        putVariable(track, 0);
        track.push_back(static_cast<std::uint8_t>(0xC0 | channel));
        track.push_back(static_cast<std::uint8_t>(program));
    }
    int last = 0;
    for (const Event& event : events) {
        putVariable(track, static_cast<std::uint32_t>(event.tick - last));
        track.insert(track.end(), event.bytes.begin(), event.bytes.end());
        last = event.tick;
    }
    putVariable(track, 0);
    track.insert(track.end(), {0xFF, 0x2F, 0x00});

    // The track is built first because its chunk header states its size ahead of the data.
    Bytes file;
    putTag(file, "MThd");
    putBig(file, 6, 4);
    putBig(file, 0, 2);
    putBig(file, 1, 2);
    putBig(file, division, 2);
    putTag(file, "MTrk");
    putBig(file, static_cast<std::uint32_t>(track.size()), 4);
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

} // namespace

Bytes openingScoreMidi()
{
    std::vector<Event> events;
    addMelody(events, 0, division);
    const int bar = 4 * division;
    constexpr int walk[] = {0, 7, 12, 7}; // root, fifth, octave, fifth
    const int bars = static_cast<int>(std::size(openingBassRoots));
    for (int index = 0; index < bars; ++index) {
        const std::uint8_t root = noteNumber(openingBassRoots[index]);
        // The last bar holds its root for all four beats; the others walk, A2 giving 45, 52, 57,
        // 52.
        if (index == bars - 1) {
            addNote(events, 1, index * bar, bar, root, 90);
            continue;
        }
        for (int b = 0; b < 4; ++b)
            addNote(events, 1, index * bar + b * division, division - 4, static_cast<std::uint8_t>(root + walk[b]), 90);
    }
    // 0.43 seconds a beat; a reed lead and a plucked bass.
    return encode(430000, {{0, 80}, {1, 33}}, std::move(events));
}

Bytes openingLamentMidi()
{
    std::vector<Event> events;
    addMelody(events, 0, division);
    return encode(900000, {{0, 10}}, std::move(events));
}

} // namespace zarvok::assets
