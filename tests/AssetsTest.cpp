/*
 * Checks the sounds, bitmaps, icons, cursor and MIDI tunes that buildAssets makes, by decoding
 * their bytes at fixed header offsets. One test writes the set to disk twice and compares the
 * copies; the others read a shared set built in memory. Sizes are mostly asserted before anything
 * is decoded, and the readers use at(), so a short file throws instead of being read past its end.
 * The MIDI test has its own reader, because that format is big-endian and its events vary in
 * length.
 */
#include "tools/Assets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace zarvok::assets {

namespace {

using Files = std::map<std::string, Bytes>;

const Files& assets()
{
    // Built on the first call and shared by every later one, so the tests must leave it as it is.
    static const Files files = [] {
        Files byName;
        for (AssetFile& file : buildAssets())
            byName[file.name] = std::move(file.bytes);
        return byName;
    }();
    return files;
}

const Bytes& asset(const std::string& name)
{
    const auto found = assets().find(name);
    if (found == assets().end()) {
        // A missing name is recorded as a failure and answered with an empty static, which keeps
        // the returned reference valid. Callers then stop at their size check.
        ADD_FAILURE() << "missing " << name;
        static const Bytes none;
        return none;
    }
    return found->second;
}

// Low byte first: 0x40 0x1F gives 0x1F40, which is 8000.
std::uint32_t u16(const Bytes& b, std::size_t at)
{
    return b.at(at) | b.at(at + 1) << 8;
}

std::uint32_t u32(const Bytes& b, std::size_t at)
{
    return u16(b, at) | u16(b, at + 2) << 16;
}

// Iterator arithmetic is not checked as at() is, so at + length must lie within b. Callers assert
// the size first.
std::string tag(const Bytes& b, std::size_t at, std::size_t length)
{
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + length));
}

// Both ends of each range are included: 1 + 5 + 9 + 1 + 9 + 4 makes 29 names.
std::vector<std::string> waveNames()
{
    std::vector<std::string> names{"wave1.wav"};
    for (const auto& [first, last] : {std::pair{101, 105}, std::pair{201, 209}, std::pair{401, 401}, std::pair{501, 509},
                                      std::pair{601, 604}})
        for (int number = first; number <= last; ++number)
            names.push_back("wave" + std::to_string(number) + ".wav");
    return names;
}

// A file that can't be opened gives empty bytes, which the caller tests for.
Bytes readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> namesIn(const std::filesystem::path& directory)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

struct Rgb {
    int r;
    int g;
    int b;
};

// A pixel of a 24-bit bottom-up BMP, (0, 0) being the top left.
Rgb bmpPixel(const Bytes& bmp, int x, int y)
{
    const auto width = static_cast<int>(u32(bmp, 18));
    const auto height = static_cast<int>(u32(bmp, 22));
    // Rounds a row up to a multiple of 4: 273 pixels take 819 bytes, and (819 + 3) / 4 * 4 is 820.
    const int stride = (width * 3 + 3) / 4 * 4;
    // Rows are stored from the bottom, so in a 48 × 16 image the top left pixel is at 54 + 15 *
    // 144 = 2214. A pixel's bytes run blue, green, red and are read in reverse.
    const auto at = static_cast<std::size_t>(54 + (height - 1 - y) * stride + x * 3);
    return {bmp.at(at + 2), bmp.at(at + 1), bmp.at(at)};
}

// A bit of a 1-bit bottom-up plane starting at `plane`, rows padded to 32 bits.
bool planeBit(const Bytes& file, std::size_t plane, int width, int height, int x, int y)
{
    const int stride = (width + 31) / 32 * 4;
    const auto at = plane + static_cast<std::size_t>((height - 1 - y) * stride + x / 8);
    // The leftmost pixel is a byte's highest bit: x = 5 is bit 2 of the row's first byte.
    return (file.at(at) >> (7 - x % 8) & 1) != 0;
}

} // namespace

TEST(Assets, WritesEveryResourceFileWithTheSameBytesOnEveryRun)
{
    std::set<std::string> expected{"bitmap101.bmp", "bitmap102.bmp", "icon1.ico",  "icon3.ico",
                                   "cursor101.cur", "midi101.mid",   "midi102.mid"};
    for (int number = 201; number <= 205; ++number)
        expected.insert("icon" + std::to_string(number) + ".ico");
    for (const std::string& name : waveNames())
        expected.insert(name);
    // 7 + 5 + 29 names. A name listed twice would shrink the set and fail here.
    ASSERT_EQ(expected.size(), 41u);

    const auto base = std::filesystem::temp_directory_path() / "zarvok-assets-test";
    // An earlier run that stopped at an assertion leaves its files behind, and they would show up
    // in the listings below.
    std::filesystem::remove_all(base);
    ASSERT_TRUE(writeAssets(base / "first"));
    // The parent folder does not exist yet, so writeAssets has to create the whole path.
    ASSERT_TRUE(writeAssets(base / "second" / "nested"));
    // Comparing whole sets catches an extra file as well as a missing one.
    EXPECT_EQ(namesIn(base / "first"), expected);
    EXPECT_EQ(namesIn(base / "second" / "nested"), expected);
    for (const std::string& name : expected) {
        const Bytes first = readFile(base / "first" / name);
        EXPECT_FALSE(first.empty()) << name;
        EXPECT_EQ(first, readFile(base / "second" / "nested" / name)) << name;
    }
    std::filesystem::remove_all(base);
}

TEST(Waves, HeadersDescribeEightBitMonoPcm)
{
    for (const std::string& name : waveNames()) {
        SCOPED_TRACE(name);
        const Bytes& wave = asset(name);
        ASSERT_GE(wave.size(), 44u);
        // The data chunk's size counts the samples without the pad byte. With 8001 samples the
        // file is 44 + 8001 + 1 = 8046 bytes long.
        const std::uint32_t samples = u32(wave, 40);
        EXPECT_EQ(tag(wave, 0, 4), "RIFF");
        // The RIFF size leaves out its own tag and size field, 8 bytes together.
        EXPECT_EQ(u32(wave, 4), wave.size() - 8);
        EXPECT_EQ(tag(wave, 8, 4), "WAVE");
        EXPECT_EQ(tag(wave, 12, 4), "fmt ");
        EXPECT_EQ(u32(wave, 16), 16u);
        EXPECT_EQ(u16(wave, 20), 1u); // PCM
        EXPECT_EQ(u16(wave, 22), 1u); // mono
        const std::uint32_t rate = u32(wave, 24);
        EXPECT_TRUE(rate == 8000 || rate == 11025) << rate;
        EXPECT_EQ(u32(wave, 28), rate); // one byte a sample
        EXPECT_EQ(u16(wave, 32), 1u);
        EXPECT_EQ(u16(wave, 34), 8u);
        EXPECT_EQ(tag(wave, 36, 4), "data");
        EXPECT_EQ(wave.size(), 44u + samples + samples % 2); // an odd chunk gets one pad byte
    }
}

TEST(Waves, AreAudibleUnclippedShortAndSmallTogether)
{
    std::size_t total = 0;
    for (const std::string& name : waveNames()) {
        SCOPED_TRACE(name);
        const Bytes& wave = asset(name);
        ASSERT_GE(wave.size(), 44u);
        total += wave.size();
        const std::uint32_t samples = u32(wave, 40);
        const double seconds = static_cast<double>(samples) / u32(wave, 24);
        if (name == "wave1.wav") {
            EXPECT_GE(seconds, 12.0);
            EXPECT_LE(seconds, 16.0);
        } else {
            EXPECT_GE(seconds, 0.1);
            EXPECT_LE(seconds, 1.5);
        }
        const auto first = wave.begin() + 44;
        // Stops before a possible pad byte, which is no sample; a zero there would count as
        // clipped.
        const auto last = first + samples;
        const auto [low, high] = std::minmax_element(first, last);
        EXPECT_GE(*high - *low, 100) << "too quiet";
        EXPECT_GT(*low, 0) << "clipped";
        EXPECT_LT(*high, 255) << "clipped";
        // Eight-bit samples are unsigned and rest at 128, so a sample more than 4 away from that
        // counts as sound. Times 20 asks for at least 5 percent: 400 of 8000 samples.
        const auto sounding = std::count_if(first, last, [](std::uint8_t s) { return s < 124 || s > 132; });
        EXPECT_GE(sounding * 20, samples) << "mostly silence";
    }
    EXPECT_LT(total, 1'000'000u);
}

TEST(Bitmaps, HeadersPadEachRowToWholeWords)
{
    struct Case {
        const char* name;
        std::uint32_t width;
        std::uint32_t height;
        std::uint32_t imageSize; // padded row bytes × height
    };
    // 48 × 3 = 144 bytes a row needs no padding; 273 × 3 = 819 pads to 820.
    const Case cases[] = {{"bitmap101.bmp", 48, 16, 144 * 16}, {"bitmap102.bmp", 273, 34, 820 * 34}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes& bmp = asset(c.name);
        // 54 is a 14-byte file header and a 40-byte info header. The fields at 10 and 14 repeat
        // the pixels' start and the info header's size.
        ASSERT_EQ(bmp.size(), 54 + c.imageSize);
        EXPECT_EQ(tag(bmp, 0, 2), "BM");
        EXPECT_EQ(u32(bmp, 2), 54 + c.imageSize);
        EXPECT_EQ(u32(bmp, 6), 0u);
        EXPECT_EQ(u32(bmp, 10), 54u);
        EXPECT_EQ(u32(bmp, 14), 40u);
        EXPECT_EQ(u32(bmp, 18), c.width);
        EXPECT_EQ(u32(bmp, 22), c.height);
        EXPECT_EQ(u16(bmp, 26), 1u);
        EXPECT_EQ(u16(bmp, 28), 24u);
        EXPECT_EQ(u32(bmp, 30), 0u);
        EXPECT_EQ(u32(bmp, 34), c.imageSize);
    }
    const Bytes& banner = asset("bitmap102.bmp");
    // 273 pixels end at byte 818 of a row, so byte 819 is its one byte of padding.
    for (std::size_t row = 0; row < 34; ++row)
        EXPECT_EQ(banner.at(54 + row * 820 + 819), 0) << "padding of row " << row;
}

TEST(Bitmaps, TrendMarksAreARedDownArrowNothingAndAGreenUpArrowOnMagenta)
{
    const Bytes& marks = asset("bitmap101.bmp");
    ASSERT_EQ(marks.size(), 2358u);
    // Magenta must match exactly, while the inks may be any shade within their bounds.
    const auto isMagenta = [](Rgb p) { return p.r == 255 && p.g == 0 && p.b == 255; };
    const auto isRed = [](Rgb p) { return p.r >= 150 && p.g < 60 && p.b < 60; };
    const auto isGreen = [](Rgb p) { return p.g >= 120 && p.r < 60 && p.b < 60; };

    EXPECT_TRUE(isMagenta(bmpPixel(marks, 0, 0)));
    // The strip is three 16-pixel images side by side: the down arrow from x = 0, the empty one
    // from 16, the up arrow from 32.
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x)
            EXPECT_TRUE(isMagenta(bmpPixel(marks, x, y))) << "middle image at " << x << "," << y;

    // Each arrow: a shaft 6 wide in the middle, a head 13 wide; the down
    // arrow's shaft is at the top, the up arrow's at the bottom.
    struct Probe {
        int x;
        int y;
        bool inked;
    };
    // The probes hit the shaft, the gap beside it, the head's middle, the head's wide part and the
    // margin. The up probes are the same points turned over: (x, y) becomes (32 + x, 15 - y), so
    // (3, 9) is (35, 6).
    const Probe down[] = {{8, 3, true}, {3, 3, false}, {8, 12, true}, {3, 9, true}, {8, 0, false}};
    const Probe up[] = {{40, 12, true}, {35, 12, false}, {40, 3, true}, {35, 6, true}, {40, 15, false}};
    for (const Probe& p : down)
        EXPECT_EQ(isRed(bmpPixel(marks, p.x, p.y)), p.inked) << p.x << "," << p.y;
    for (const Probe& p : up)
        EXPECT_EQ(isGreen(bmpPixel(marks, p.x, p.y)), p.inked) << p.x << "," << p.y;
    // A point without ink must be the background itself, not merely something other than green.
    for (const Probe& p : up)
        EXPECT_EQ(isMagenta(bmpPixel(marks, p.x, p.y)), !p.inked) << p.x << "," << p.y;
}

TEST(Bitmaps, BannerHasDarkBrownLettersOnLightOrange)
{
    const Bytes& banner = asset("bitmap102.bmp");
    ASSERT_EQ(banner.size(), 27934u);
    // A red from 140 to 229 fits neither colour, so a blended edge between letter and ground would
    // fail.
    const auto isLightOrange = [](Rgb p) { return p.r >= 230 && p.g > p.b + 30 && p.r > p.g + 30; };
    const auto isDarkBrown = [](Rgb p) { return p.r < 140 && p.r > p.g && p.g > p.b; };
    int ink = 0;
    for (int y = 0; y < 34; ++y)
        for (int x = 0; x < 273; ++x) {
            const Rgb p = bmpPixel(banner, x, y);
            EXPECT_TRUE(isLightOrange(p) || isDarkBrown(p)) << x << "," << y;
            ink += isDarkBrown(p) ? 1 : 0;
        }
    EXPECT_TRUE(isLightOrange(bmpPixel(banner, 0, 0)));
    EXPECT_TRUE(isLightOrange(bmpPixel(banner, 272, 33)));
    // Ten characters of bold lettering cover a good share of the strip, but not most of it.
    EXPECT_GT(ink, 273 * 34 / 10);
    // Of 9282 pixels, the ink must be more than 928 and fewer than 4641.
    EXPECT_LT(ink, 273 * 34 / 2);
}

TEST(Icons, DirectoryEntriesAndMasksMatchTheImages)
{
    struct Image {
        int size;
        std::uint32_t bytes;  // 40 header + size² × 4 colour + size × mask row
        std::uint32_t offset; // 6 directory + 16 an entry, then the images in order
    };
    struct Case {
        std::string name;
        std::vector<Image> images;
        std::size_t fileSize;
    };
    // A 32-pixel mask row is 4 bytes; a 16-pixel one is 2 bytes padded to 4.
    const Image large{32, 40 + 4096 + 128, 22};
    // Two entries put the first image at 6 + 2 * 16 = 38. The second follows its 4264 bytes at
    // 4302 and takes 1128, which ends the file at 5430.
    std::vector<Case> cases{{"icon1.ico", {{32, 4264, 38}, {16, 40 + 1024 + 64, 38 + 4264}}, 5430}};
    for (const char* name : {"icon3.ico", "icon201.ico", "icon202.ico", "icon203.ico", "icon204.ico", "icon205.ico"})
        cases.push_back({name, {large}, 4286});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes& ico = asset(c.name);
        ASSERT_EQ(ico.size(), c.fileSize);
        EXPECT_EQ(u16(ico, 0), 0u);
        EXPECT_EQ(u16(ico, 2), 1u);
        // The count must match before the loop, which takes the directory's length from it.
        ASSERT_EQ(u16(ico, 4), c.images.size());
        for (std::size_t i = 0; i < c.images.size(); ++i) {
            const Image& image = c.images[i];
            const std::size_t entry = 6 + 16 * i;
            EXPECT_EQ(ico.at(entry), image.size);
            EXPECT_EQ(ico.at(entry + 1), image.size);
            EXPECT_EQ(ico.at(entry + 2), 0);
            EXPECT_EQ(u16(ico, entry + 4), 1u);
            EXPECT_EQ(u16(ico, entry + 6), 32u);
            EXPECT_EQ(u32(ico, entry + 8), image.bytes);
            EXPECT_EQ(u32(ico, entry + 12), image.offset);

            const std::size_t header = image.offset;
            EXPECT_EQ(u32(ico, header), 40u);
            EXPECT_EQ(u32(ico, header + 4), static_cast<std::uint32_t>(image.size));
            EXPECT_EQ(u32(ico, header + 8), static_cast<std::uint32_t>(2 * image.size)); // colour and mask stacked
            EXPECT_EQ(u16(ico, header + 12), 1u);
            EXPECT_EQ(u16(ico, header + 14), 32u);
            // The header's own 40 bytes are not counted in its image size.
            EXPECT_EQ(u32(ico, header + 20), image.bytes - 40);

            // The mask hides exactly the fully transparent pixels; the corner is one of them.
            const std::size_t colour = header + 40;
            const std::size_t mask = colour + static_cast<std::size_t>(image.size * image.size * 4);
            const auto alpha = [&](int x, int y) {
                // Four bytes a pixel keep the rows whole words without padding. Rows run from the
                // bottom, and alpha is the last byte of each pixel.
                return ico.at(colour + static_cast<std::size_t>(((image.size - 1 - y) * image.size + x) * 4 + 3));
            };
            int opaque = 0;
            for (int y = 0; y < image.size; ++y)
                for (int x = 0; x < image.size; ++x) {
                    EXPECT_EQ(planeBit(ico, mask, image.size, image.size, x, y), alpha(x, y) == 0) << x << "," << y;
                    // Partly transparent pixels are not counted here, though the mask must still
                    // show them.
                    opaque += alpha(x, y) == 255 ? 1 : 0;
                }
            EXPECT_EQ(alpha(0, 0), 0);
            EXPECT_GT(opaque, image.size * image.size / 3) << "a picture, not a speck";
        }
    }
}

TEST(Icons, SharkFacesDifferAndTheHospitalShowsARedCrossOnWhite)
{
    const std::string faces[] = {"icon201.ico", "icon202.ico", "icon203.ico", "icon204.ico", "icon205.ico"};
    // Starting j after i compares each pair once, ten in all.
    for (std::size_t i = 0; i < std::size(faces); ++i)
        for (std::size_t j = i + 1; j < std::size(faces); ++j)
            EXPECT_NE(asset(faces[i]), asset(faces[j])) << faces[i] << " and " << faces[j];

    const Bytes& hospital = asset("icon3.ico");
    ASSERT_EQ(hospital.size(), 4286u);
    const auto bgra = [&](int x, int y) {
        // The pixels start at 62, after the directory, its one entry and the header. (16, 16) is
        // at 62 + (15 * 32 + 16) * 4 = 2046.
        const auto at = static_cast<std::size_t>(22 + 40 + ((31 - y) * 32 + x) * 4);
        return std::array<int, 4>{hospital.at(at), hospital.at(at + 1), hospital.at(at + 2), hospital.at(at + 3)};
    };
    // The centre of the cross, then its upper, left and right arms. The white points below lie in
    // the corners between arms.
    for (const auto& [x, y] : {std::pair{16, 16}, std::pair{16, 7}, std::pair{7, 16}, std::pair{25, 16}}) {
        const auto [b, g, r, a] = bgra(x, y);
        EXPECT_TRUE(r >= 200 && g < 60 && b < 60 && a == 255) << "red at " << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{6, 6}, std::pair{25, 25}}) {
        const auto [b, g, r, a] = bgra(x, y);
        EXPECT_TRUE(r == 255 && g == 255 && b == 255 && a == 255) << "white at " << x << "," << y;
    }
}

TEST(Cursor, IsATwoColourHandWithItsHotSpotOnTheFingerTip)
{
    const Bytes& cur = asset("cursor101.cur");
    // 6 directory + 16 entry + 40 header + 8 palette + two 32-row planes of 4 bytes a row.
    ASSERT_EQ(cur.size(), 6u + 16 + 40 + 8 + 128 + 128);
    EXPECT_EQ(u16(cur, 2), 2u); // a cursor, not an icon
    EXPECT_EQ(u16(cur, 4), 1u);
    EXPECT_EQ(cur.at(6), 32);
    EXPECT_EQ(cur.at(7), 32);
    // In a cursor these two fields hold the hot spot, where an icon has its planes and bits per
    // pixel.
    EXPECT_EQ(u16(cur, 10), 5u); // hot spot x
    EXPECT_EQ(u16(cur, 12), 0u); // hot spot y
    EXPECT_EQ(u32(cur, 14), 40u + 8 + 128 + 128);
    EXPECT_EQ(u32(cur, 18), 22u);
    EXPECT_EQ(u32(cur, 22), 40u);
    EXPECT_EQ(u32(cur, 26), 32u);
    EXPECT_EQ(u32(cur, 30), 64u);
    EXPECT_EQ(u16(cur, 36), 1u); // bits per pixel
    // The palette is black, then white, so a set bit in the colour plane means white.
    EXPECT_EQ(u32(cur, 62), 0x000000u);
    EXPECT_EQ(u32(cur, 66), 0xFFFFFFu);

    constexpr std::size_t colours = 70;
    constexpr std::size_t mask = colours + 128;
    // A set mask bit lets the screen through. Together with a set colour bit it would invert the
    // screen, which is why a transparent pixel must also be black.
    const auto opaque = [&](int x, int y) { return !planeBit(cur, mask, 32, 32, x, y); };
    const auto white = [&](int x, int y) { return planeBit(cur, colours, 32, 32, x, y); };
    EXPECT_TRUE(opaque(5, 0)) << "the hot spot is on the hand";
    EXPECT_FALSE(opaque(0, 0));
    EXPECT_FALSE(white(0, 0)) << "transparent, not inverting";
    for (int x = 0; x < 32; ++x) {
        if (opaque(x, 0)) {
            // In the top row, opaque pixels may lie just from x = 3 to 7.
            EXPECT_LE(std::abs(x - 5), 2) << "the finger tip is the top of the hand";
        }
    }
    int whites = 0;
    int blacks = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (opaque(x, y))
                (white(x, y) ? whites : blacks) += 1;
    EXPECT_GT(whites, 100);
    EXPECT_GT(blacks, 40);
}

namespace {

// What readMidi gathers from a track. openByChannel holds note-ons less note-offs, so a channel
// ends at 0 when as many notes were closed as started. The tempo is in microseconds a beat.
struct MidiNotes {
    int tempo = 0;
    std::map<int, std::vector<int>> notesByChannel;
    std::map<int, int> openByChannel;
    int lastTick = 0;
    bool ended = false;
};

std::uint32_t bigEndian(const Bytes& file, std::size_t at, int bytes)
{
    std::uint32_t value = 0;
    // Each byte pushes the earlier ones up by eight bits: 06 8F B0 gives 430000.
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | file.at(at + static_cast<std::size_t>(i));
    return value;
}

// Reads a format-0 file of one track whose events all carry their status.
MidiNotes readMidi(const Bytes& file)
{
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "MThd");
    EXPECT_EQ(bigEndian(file, 4, 4), 6u);
    EXPECT_EQ(bigEndian(file, 8, 2), 0u);
    EXPECT_EQ(bigEndian(file, 10, 2), 1u);
    EXPECT_EQ(bigEndian(file, 12, 2), 96u);
    EXPECT_EQ(std::string(file.begin() + 14, file.begin() + 18), "MTrk");
    // The track's length counts what follows its own tag and size, which end at 22.
    EXPECT_EQ(bigEndian(file, 18, 4), file.size() - 22);
    MidiNotes midi;
    std::size_t at = 22;
    int tick = 0;
    while (at < file.size() && !midi.ended) {
        std::uint32_t delta = 0;
        // A delta time has seven bits a byte, and a set top bit means another byte follows: 0x81
        // 0x40 is 1 * 128 + 64 = 192 ticks. The condition looks at the byte just used and then
        // steps past it.
        do
            delta = delta << 7 | (file.at(at) & 0x7Fu);
        while (file.at(at++) & 0x80);
        tick += static_cast<int>(delta);
        const std::uint8_t status = file.at(at++);
        const int channel = status & 0x0F;
        switch (status & 0xF0) {
        // Counts as a note whatever its velocity, so the file has to close its notes with 0x80
        // events.
        case 0x90:
            midi.notesByChannel[channel].push_back(file.at(at));
            ++midi.openByChannel[channel];
            at += 2;
            break;
        case 0x80:
            --midi.openByChannel[channel];
            at += 2;
            break;
        case 0xC0:
            at += 1;
            break;
        // Read as a meta event: a type, a length of one byte, then the data. A tempo event has
        // three data bytes, so it moves at by 5. Type 0x2F ends the track and the loop.
        case 0xF0:
            if (file.at(at) == 0x51)
                midi.tempo = static_cast<int>(bigEndian(file, at + 2, 3));
            midi.ended = file.at(at) == 0x2F;
            at += 2 + file.at(at + 1);
            break;
        default:
            ADD_FAILURE() << "status " << int(status) << " at " << at;
            // The length of an unknown event can't be told, so reading can't go on from here.
            return midi;
        }
        // Also set for the end event, so it finishes as the length of the whole track.
        midi.lastTick = tick;
    }
    EXPECT_EQ(at, file.size());
    return midi;
}

} // namespace

TEST(Midi, TheOpeningScoreAndItsLamentHoldTheTunesNotes)
{
    // 32 beats of melody, 32 notes and one rest; a bass of seven walking bars
    // and a held last one.
    MidiNotes score = readMidi(assets().at("midi101.mid"));
    EXPECT_TRUE(score.ended);
    EXPECT_EQ(score.tempo, 430000);
    EXPECT_EQ(score.notesByChannel[0].size(), 32u);
    // Seven bars of four notes and the held one: 7 * 4 + 1 = 29.
    EXPECT_EQ(score.notesByChannel[1].size(), 29u);
    EXPECT_EQ(score.notesByChannel[0].front(), 64); // E4
    EXPECT_EQ(score.notesByChannel[1].front(), 45); // A2
    EXPECT_EQ(score.notesByChannel[1].back(), 45);
    EXPECT_EQ(score.lastTick, 32 * 96);
    // Comparing the whole map also shows that no other channel has notes.
    EXPECT_EQ(score.openByChannel, (std::map<int, int>{{0, 0}, {1, 0}}));

    MidiNotes lament = readMidi(assets().at("midi102.mid"));
    EXPECT_TRUE(lament.ended);
    EXPECT_EQ(lament.tempo, 900000);
    // The same melody at less than half the speed, about 67 beats a minute against 140, and
    // without the bass channel.
    EXPECT_EQ(lament.notesByChannel[0], score.notesByChannel[0]);
    EXPECT_EQ(lament.notesByChannel.size(), 1u);
}

} // namespace zarvok::assets
