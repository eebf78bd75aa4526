#pragma once

#include "tools/Bytes.h"
#include "tools/Canvas.h"

#include <span>

namespace zarvok::assets {

// An ICO file holding each canvas as a 32-bit image with its AND mask
// (fully transparent pixels masked out) for older displays.
Bytes encodeIcon(std::span<const Canvas> images);

// A CUR file of one two-colour image: opaque light pixels white, opaque dark
// ones black, the rest transparent; (hotX, hotY) is the pixel that points.
Bytes encodeCursor(const Canvas& image, int hotX, int hotY);

} // namespace zarvok::assets
