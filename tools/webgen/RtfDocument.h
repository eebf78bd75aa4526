#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zarvok::webgen {

// A rich-text document as HTML for a page whose Content-Security-Policy forbids inline styles:
// formatting travels as classes the page's CSS maps. Paragraphs are <p> (classes qc qr qj, sbN saN
// liN riN fiN txN, a negative N written mN); runs are <span> (b i u, cN for colour N, fsN for N
// half-points); a tab is <span class="tab"></span>, an empty paragraph holds a <br>.
struct RtfDocument {
    std::string html;
    std::vector<std::string> colours; // the colour table as "#rrggbb", "" for the automatic colour
};

// `rtf` (\ansi, Windows-1252) as HTML. Unknown control words are passed over, and so are {\*...}
// groups and the tables of fonts, styles and information. Throws InputError when it does not open
// with {\rtf1 or its braces do not balance.
RtfDocument htmlFromRtf(std::string_view rtf);

} // namespace zarvok::webgen
