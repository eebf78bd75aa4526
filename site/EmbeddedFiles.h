#pragma once

#include <string_view>

namespace zarvok::site {

// Files built into the server at build time.

// The game's title banner (bitmap 102), as a BMP file.
std::string_view bannerBitmap();

// The game's icon (icon 1), as an ICO file.
std::string_view appIcon();

// The opening tune of the splash (wave 1), as a WAV file.
std::string_view openingTune();

// static/site.css.
std::string_view stylesheet();

} // namespace zarvok::site
