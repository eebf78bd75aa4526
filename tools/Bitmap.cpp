#include "tools/Bitmap.h"

namespace zarvok::assets {

Bytes encodeBitmap(const Canvas& canvas)
{
    constexpr std::uint32_t headersSize = 14 + 40;
    const auto width = static_cast<std::uint32_t>(canvas.width());
    const auto height = static_cast<std::uint32_t>(canvas.height());
    const std::uint32_t stride = (width * 3 + 3) / 4 * 4; // rows are padded to whole 32-bit words
    const std::uint32_t imageSize = stride * height;

    Bytes out;
    putTag(out, "BM");
    putU32(out, headersSize + imageSize);
    putU32(out, 0);
    putU32(out, headersSize);

    putU32(out, 40);
    putU32(out, width);
    putU32(out, height); // positive: rows run bottom-up
    putU16(out, 1);      // planes
    putU16(out, 24);     // bits per pixel
    putU32(out, 0);      // uncompressed
    putU32(out, imageSize);
    putU32(out, 0); // no preferred resolution
    putU32(out, 0);
    putU32(out, 0); // no palette
    putU32(out, 0);

    for (int y = canvas.height() - 1; y >= 0; --y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const Colour c = canvas.at(x, y);
            out.insert(out.end(), {c.b, c.g, c.r});
        }
        out.resize(out.size() + (stride - width * 3), 0);
    }
    return out;
}

} // namespace zarvok::assets
