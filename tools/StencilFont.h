#pragma once

#include <span>
#include <string_view>

namespace zarvok::assets {

// A 7-row pixel font for the title. Each ink cell names its stroke with a
// letter; where cells of different strokes meet, a stencil leaves a bridge
// of bare card between them. '.' is no ink.
// The rows of a glyph, top down, all of one width.
using Glyph = std::span<const std::string_view>;

inline constexpr int glyphRows = 7;

// The glyph for `character`; a blank one for characters the title does not use.
Glyph stencilGlyph(char character);

} // namespace zarvok::assets
