/*
 * Lets a replay given in either form reach parseText() as plain text. parse() looks for the text
 * header first; only input without it is stripped of blanks, decoded, inflated and tested for the
 * header again, and each stage that fails gives its own reason.
 */
#include "replay/Compact.h"
#include "replay/Replay.h"

namespace zarvok::replay {

std::string toCompact(const Replay& replay)
{
    return toBase64Url(deflate(toText(replay)));
}

std::variant<Replay, std::string> parse(std::string_view textOrCompact)
{
    // No compact form is taken for text here: zlib's first byte has 8 as its low four bits, while
    // "za" decodes to 0xCD.
    if (const auto text = textForm(textOrCompact))
        return parseText(*text);
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::string_view compact = textOrCompact;
    if (compact.starts_with(utf8ByteOrderMark))
        compact.remove_prefix(utf8ByteOrderMark.size());
    while (!compact.empty() && isSpace(compact.front()))
        compact.remove_prefix(1);
    while (!compact.empty() && isSpace(compact.back()))
        compact.remove_suffix(1);
    if (compact.empty())
        return std::string("empty: no replay");
    const auto bytes = fromBase64Url(compact);
    if (!bytes)
        return std::string("not a replay: the compact form holds a character outside base64url or has a stray end");
    const auto text = inflate(*bytes, mostTextBytes);
    if (!text)
        return std::string("not a replay: the compact form does not inflate");
    // inflate() stops one byte past the most taken, which parseText() refuses.
    if (!text->starts_with(headerWord))
        return std::string("not a replay: the compact form holds no replay");
    return parseText(*text);
}

} // namespace zarvok::replay
