#pragma once

#include "tools/Bytes.h"
#include "tools/Canvas.h"

namespace zarvok::assets {

// A 24-bit BMP file; the canvas must be opaque (alpha is dropped).
Bytes encodeBitmap(const Canvas& canvas);

} // namespace zarvok::assets
