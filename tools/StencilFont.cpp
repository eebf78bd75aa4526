/*
 * Keeps the title's letters as constant rows of text and picks one by character. The arrays live
 * as long as the program, so a returned glyph never dangles.
 */
#include "tools/StencilFont.h"

namespace zarvok::assets {

namespace {

// Z has three strokes: 'a' the top bar, 'b' the diagonal with both its corners, 'c' the base. The
// letters change between the last two cells of the top row and the first two of the bottom one.
constexpr std::string_view letterZ[] = {"aaaab", "....b", "...b.", "..b..", ".b...", "b....", "bcccc"};
constexpr std::string_view letterA[] = {".aab.", "a...b", "a...b", "aaaab", "a...b", "a...b", "a...b"};
constexpr std::string_view letterR[] = {"abbb.", "a...b", "a...b", "abbb.", "a.b..", "a..b.", "a...b"};
constexpr std::string_view letterV[] = {"a...b", "a...b", "a...b", "a...b", "a...b", ".a.b.", "..a.."};
constexpr std::string_view letterO[] = {".aab.", "a...b", "a...b", "a...b", "a...b", "a...b", ".abb."};
constexpr std::string_view letterK[] = {"a...b", "a..b.", "a.b..", "ab...", "a.b..", "a..b.", "a...b"};
constexpr std::string_view digit1[] = {"..b..", ".ab..", "..b..", "..b..", "..b..", "..b..", ".cbc."};
constexpr std::string_view period[] = {"..", "..", "..", "..", "..", "aa", "aa"};
constexpr std::string_view space[] = {"...", "...", "...", "...", "...", "...", "..."};

} // namespace

Glyph stencilGlyph(char character)
{
    switch (character) {
    case 'Z': return letterZ;
    case 'A': return letterA;
    case 'R': return letterR;
    case 'V': return letterV;
    // The letter and the zero share one drawing.
    case 'O':
    case '0': return letterO;
    case 'K': return letterK;
    case '1': return digit1;
    case '.': return period;
    default: return space;
    }
}

} // namespace zarvok::assets
