#pragma once

#include "tools/Canvas.h"

namespace zarvok::assets {

// Bitmap 101: three 16 × 16 trend marks on magenta, the image list's
// transparent colour: a red down arrow, nothing, a green up arrow.
inline constexpr Colour magenta{255, 0, 255};
Canvas trendMarks();

// Bitmap 102: "ZARVOK 1.0" in dark brown stencil letters on light orange.
Canvas titleBanner();

// Icon 1: a money bag, drawn at 32 or 16 pixels.
Canvas appIcon(int size);

// Icon 3: a red cross on white.
Canvas hospitalIcon();

// Icons 201-205: the loan sharks' faces in roster order, position 0 to 4.
Canvas sharkFace(int position);

// Cursor 101: a pointing hand whose index finger tip is the hot spot.
inline constexpr int handHotX = 5;
inline constexpr int handHotY = 0;
Canvas handCursor();

} // namespace zarvok::assets
