/*
 * Builds a tiny bitmap in memory, has it turned into a PNG, and takes that PNG apart by hand to
 * compare the pixels. The check walks the chunks and their checksums, inflates the image data with
 * zlib and undoes the row filter, so a mistake in any of these layers shows. Input of the wrong
 * kind, colour depth or length has to be refused with an exception.
 */
#include "site/BannerPng.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <stdexcept>

namespace zarvok::site::test {

namespace {

// Writes the lowest byte first into room the string must already have: the value 3 in 4 bytes
// becomes 03 00 00 00.
void putLittle(std::string& bytes, std::size_t at, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

// A 3 x 2 bitmap stored bottom-up, as the game writes its bitmaps: each row
// is 9 bytes of blue-green-red padded to 12.
std::string smallBitmap()
{
    // 54 is the 14-byte file header plus the 40-byte information header, so the pixels start right
    // behind them. The two rows of 12 bytes follow, their padding left at zero.
    std::string bmp(54 + 12 * 2, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    putLittle(bmp, 10, 54, 4);
    putLittle(bmp, 14, 40, 4);
    putLittle(bmp, 18, 3, 4);
    putLittle(bmp, 22, 2, 4);
    putLittle(bmp, 26, 1, 2);
    putLittle(bmp, 28, 24, 2);
    // Bottom row (the image's second): blue, green, red.
    const std::array<std::uint32_t, 6> bgr{0x0000FF, 0x00FF00, 0xFF0000, 0x102030, 0x405060, 0x708090};
    // Lowest byte first turns a number read as red-green-blue into the file's blue-green-red:
    // 0x0000FF is stored as FF 00 00, which is pure blue.
    for (int i = 0; i < 3; ++i)
        putLittle(bmp, 54 + 3 * i, bgr[i], 3);
    // Top row: three colours whose bytes show any swap of channels.
    for (int i = 0; i < 3; ++i)
        putLittle(bmp, 54 + 12 + 3 * i, bgr[3 + i], 3);
    return bmp;
}

std::uint32_t big(std::string_view bytes, std::size_t at)
{
    // Without the casts to unsigned char, a byte of 0x80 or more could be negative and spoil the
    // higher bytes.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<unsigned char>(bytes[at + 1]) << 16 | static_cast<unsigned char>(bytes[at + 2]) << 8 |
           static_cast<unsigned char>(bytes[at + 3]);
}

} // namespace

TEST(BannerPng, KeepsEveryPixelTopRowFirstInRedGreenBlue)
{
    const std::string png = pngFromBitmap(smallBitmap());
    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    std::string header, data;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, hence 12 + length
    // per step. The checksum covers type and data, so both are cut out together.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = big(png, at);
        const std::string typed = png.substr(at + 4, 4 + length);
        EXPECT_EQ(big(png, at + 8 + length),
                  crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())))
            << typed.substr(0, 4);
        if (typed.starts_with("IHDR"))
            header = typed.substr(4);
        if (typed.starts_with("IDAT"))
            data += typed.substr(4);
        at += 12 + length;
    }
    ASSERT_EQ(header.size(), 13u);
    EXPECT_EQ(big(header, 0), 3u);
    EXPECT_EQ(big(header, 4), 2u);
    EXPECT_EQ(header.substr(8), std::string("\x08\x02\x00\x00\x00", 5));

    // Each row is one filter byte and 3 pixels of 3 bytes, 20 bytes in all for the two rows.
    std::string rows(2 * (1 + 9), '\0');
    auto size = static_cast<uLongf>(rows.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(rows.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                         static_cast<uLong>(data.size())),
              Z_OK);
    ASSERT_EQ(size, rows.size());
    // Undo the Sub filter, then compare with the pixels put in.
    std::string pixels;
    for (int y = 0; y < 2; ++y) {
        ASSERT_EQ(rows[y * 10], '\x01');
        for (int i = 0; i < 9; ++i) {
            // The filter stores the difference from the same channel one pixel to the left, and a
            // row's first pixel has none. In the top row 0x30 + 0x10 gives 0x40. Sums wrap at 256:
            // in the second row 0x01 + 0xFF gives 0x00.
            const auto left = i < 3 ? 0 : static_cast<unsigned char>(pixels[y * 9 + i - 3]);
            pixels += static_cast<char>(static_cast<unsigned char>(rows[y * 10 + 1 + i] + left));
        }
    }
    constexpr char expected[] = "\x10\x20\x30\x40\x50\x60\x70\x80\x90"
                                "\x00\x00\xFF\x00\xFF\x00\xFF\x00\x00";
    // The length is given because the pixels hold zero bytes, at which a plain C string would end.
    EXPECT_EQ(pixels, std::string(expected, 18));
}

TEST(BannerPng, RefusesWhatItCannotRead)
{
    std::string paletted = smallBitmap();
    // Byte 28 is the low byte of the bits per pixel, here turned from 24 to 8.
    paletted[28] = 8;
    std::string cut = smallBitmap();
    // Keeps the headers whole but leaves 6 of the 24 pixel bytes.
    cut.resize(60);
    for (const std::string& bad : {std::string("GIF89a"), paletted, cut})
        EXPECT_THROW(pngFromBitmap(bad), std::invalid_argument);
}

} // namespace zarvok::site::test
