/*
 * Rewrites a 24-bit BMP as a PNG held in memory. The BMP header is checked first, then the pixels
 * become filtered RGB rows, zlib packs them, and the result is wrapped in the PNG's chunks. BMP
 * numbers are read low byte first and PNG numbers are written high byte first, hence the two
 * helpers for them.
 */
#include "site/BannerPng.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>

namespace zarvok::site {

namespace {

std::uint32_t little(std::string_view bytes, std::size_t at, std::size_t size)
{
    if (at + size > bytes.size())
        throw std::invalid_argument("the bitmap is cut short");
    std::uint32_t value = 0;
    // Starts at the last byte, the most significant: the bytes 36 00 (hex) give 0x0036.
    for (std::size_t i = size; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

void appendBig(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>(value >> shift & 0xFF);
}

void appendChunk(std::string& out, std::string_view type, std::string_view data)
{
    appendBig(out, static_cast<std::uint32_t>(data.size()));
    // PNG's checksum covers the type and the data, but the length written before them counts the
    // data only.
    std::string typed(type);
    typed += data;
    out += typed;
    appendBig(out, static_cast<std::uint32_t>(
                       crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

// Each row as PNG's "Sub" filter: neighbouring pixels of a drawn banner are
// alike, so the differences compress far better than the pixels.
std::string filteredRows(std::string_view bmp, std::uint32_t width, std::uint32_t height, bool bottomUp)
{
    const std::uint32_t pixels = little(bmp, 10, 4);
    // BMP rows are padded to a multiple of four bytes: 273 pixels take 819 bytes and a stride of
    // 820.
    const std::size_t stride = (width * 3 + 3) / 4 * 4;
    if (pixels + stride * height > bmp.size())
        throw std::invalid_argument("the bitmap is cut short");
    std::string rows;
    rows.reserve((width * 3 + 1) * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        // PNG wants the top row first, so a bottom-up bitmap is read from its last stored row.
        const std::size_t row = pixels + stride * (bottomUp ? height - 1 - y : y);
        rows += '\x01';
        for (std::uint32_t x = 0; x < width; ++x)
            for (int channel = 2; channel >= 0; --channel) { // BMP stores blue, green, red
                const auto value = static_cast<unsigned char>(bmp[row + x * 3 + channel]);
                const auto left = x == 0 ? 0 : static_cast<unsigned char>(bmp[row + (x - 1) * 3 + channel]);
                // The difference wraps modulo 256, as the filter requires: 10 after 20 is stored
                // as 246.
                rows += static_cast<char>(static_cast<unsigned char>(value - left));
            }
    }
    return rows;
}

} // namespace

std::string pngFromBitmap(std::string_view bmp)
{
    // The size test comes first, so that the header reads below stay inside the data.
    if (bmp.size() < 54 || bmp.substr(0, 2) != "BM" || little(bmp, 28, 2) != 24 || little(bmp, 30, 4) != 0)
        throw std::invalid_argument("only uncompressed 24-bit bitmaps are converted");
    const auto width = little(bmp, 18, 4);
    const auto rawHeight = static_cast<std::int32_t>(little(bmp, 22, 4));
    // A negative height marks a top-down bitmap. It is widened before negation because the lowest
    // 32-bit value has no positive counterpart.
    const auto height = static_cast<std::uint32_t>(rawHeight < 0 ? -static_cast<std::int64_t>(rawHeight) : rawHeight);
    if (width == 0 || height == 0 || width > 65535 || height > 65535)
        throw std::invalid_argument("the bitmap's size is out of range");

    const std::string rows = filteredRows(bmp, width, height, rawHeight > 0);
    std::string packed(compressBound(static_cast<uLong>(rows.size())), '\0');
    // Holds the capacity going in and the bytes written coming out, which the resize below needs.
    auto packedSize = static_cast<uLongf>(packed.size());
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
                  static_cast<uLong>(rows.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("the banner cannot be compressed");
    packed.resize(packedSize);

    std::string header;
    appendBig(header, width);
    appendBig(header, height);
    // The length is given because the text holds zero bytes, at which a plain C string would end.
    header += std::string_view("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter set, no interlace
    std::string png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", "");
    return png;
}

} // namespace zarvok::site
