#pragma once

#include <string>
#include <string_view>

namespace zarvok::site {

// A 24-bit uncompressed BMP (the game's own format for its banner) as a
// compressed PNG, for a page that should not carry 28 KB of raw pixels.
// Throws std::invalid_argument for any other kind of bitmap.
std::string pngFromBitmap(std::string_view bmp);

} // namespace zarvok::site
