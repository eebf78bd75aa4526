#include "tools/Icon.h"

namespace zarvok::assets {

namespace {

constexpr std::uint32_t directorySize = 6;
constexpr std::uint32_t entrySize = 16;
constexpr std::uint32_t infoHeaderSize = 40;

// Bytes in one row of a 1-bit image, padded to a whole 32-bit word.
std::uint32_t maskStride(int width)
{
    return (static_cast<std::uint32_t>(width) + 31) / 32 * 4;
}

// Size of a 1-bit plane (mask or two-colour image) of the whole picture.
std::uint32_t planeBytes(const Canvas& image)
{
    return maskStride(image.width()) * static_cast<std::uint32_t>(image.height());
}

std::uint32_t colourBytes(const Canvas& image)
{
    return static_cast<std::uint32_t>(image.width() * image.height()) * 4;
}

// The header of an image inside an icon or cursor: its height counts the
// colour image and the mask stacked.
void putInfoHeader(Bytes& out, const Canvas& image, std::uint16_t bitsPerPixel, std::uint32_t imageSize,
                   std::uint32_t paletteSize)
{
    putU32(out, infoHeaderSize);
    putU32(out, static_cast<std::uint32_t>(image.width()));
    putU32(out, static_cast<std::uint32_t>(image.height()) * 2);
    putU16(out, 1);
    putU16(out, bitsPerPixel);
    putU32(out, 0);
    putU32(out, imageSize);
    putU32(out, 0);
    putU32(out, 0);
    putU32(out, paletteSize);
    putU32(out, 0);
}

// One bit a pixel, bottom-up, first pixel in the highest bit.
void putBits(Bytes& out, const Canvas& image, bool (*bit)(Colour))
{
    for (int y = image.height() - 1; y >= 0; --y) {
        Bytes row(maskStride(image.width()), 0);
        for (int x = 0; x < image.width(); ++x)
            if (bit(image.at(x, y)))
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
}

bool isTransparent(Colour c)
{
    return c.a == 0;
}

bool isLight(Colour c)
{
    return c.a != 0 && c.r + c.g + c.b > 3 * 127;
}

void putDirectory(Bytes& out, std::uint16_t type, std::size_t count)
{
    putU16(out, 0);
    putU16(out, type);
    putU16(out, static_cast<std::uint32_t>(count));
}

} // namespace

Bytes encodeIcon(std::span<const Canvas> images)
{
    Bytes out;
    putDirectory(out, 1, images.size());
    std::uint32_t offset = directorySize + entrySize * static_cast<std::uint32_t>(images.size());
    for (const Canvas& image : images) {
        const std::uint32_t size = infoHeaderSize + colourBytes(image) + planeBytes(image);
        out.push_back(static_cast<std::uint8_t>(image.width()));
        out.push_back(static_cast<std::uint8_t>(image.height()));
        out.push_back(0); // no palette
        out.push_back(0);
        putU16(out, 1);  // planes
        putU16(out, 32); // bits per pixel
        putU32(out, size);
        putU32(out, offset);
        offset += size;
    }
    for (const Canvas& image : images) {
        putInfoHeader(out, image, 32, colourBytes(image) + planeBytes(image), 0);
        for (int y = image.height() - 1; y >= 0; --y)
            for (int x = 0; x < image.width(); ++x) {
                const Colour c = image.at(x, y);
                out.insert(out.end(), {c.b, c.g, c.r, c.a});
            }
        putBits(out, image, isTransparent);
    }
    return out;
}

Bytes encodeCursor(const Canvas& image, int hotX, int hotY)
{
    const std::uint32_t planeSize = planeBytes(image);
    constexpr std::uint32_t paletteBytes = 2 * 4;
    Bytes out;
    putDirectory(out, 2, 1);
    out.push_back(static_cast<std::uint8_t>(image.width()));
    out.push_back(static_cast<std::uint8_t>(image.height()));
    out.push_back(2); // colours
    out.push_back(0);
    putU16(out, static_cast<std::uint32_t>(hotX)); // a cursor keeps its hot spot where an icon keeps planes and bits
    putU16(out, static_cast<std::uint32_t>(hotY));
    putU32(out, infoHeaderSize + paletteBytes + 2 * planeSize);
    putU32(out, directorySize + entrySize);

    putInfoHeader(out, image, 1, 2 * planeSize, 2);
    putU32(out, 0x00000000); // black
    putU32(out, 0x00FFFFFF); // white
    putBits(out, image, isLight);
    putBits(out, image, isTransparent);
    return out;
}

} // namespace zarvok::assets
