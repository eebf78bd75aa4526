#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zarvok {

// How wide a text is drawn, in the same unit as the width it must fit.
using TextWidth = std::function<int(std::string_view)>;

// `path` as it fits in `width`: whole when it fits; otherwise its beginning up
// to its first backslash, an ellipsis, and its end, from the longest run of
// whole folder names that fits, or as many of its last characters as fit.
std::string shortenedPath(std::string_view path, int width, const TextWidth& widthOf);

} // namespace zarvok
