/*
 * Shortens a path by trying ever shorter tails behind a fixed head, measuring each candidate as
 * one whole text through widthOf.
 */
#include "setup/ShortenedPath.h"

namespace zarvok {

std::string shortenedPath(std::string_view path, int width, const TextWidth& widthOf)
{
    if (widthOf(path) <= width)
        return std::string(path);
    const auto firstSlash = path.find('\\');
    std::string head(firstSlash == std::string_view::npos ? std::string_view() : path.substr(0, firstSlash + 1));
    head += "...";
    if (widthOf(head) > width)
        head = "...";
    const auto fits = [&](std::size_t from) { return widthOf(head + std::string(path.substr(from))) <= width; };
    // Whole names: the tail starts at a backslash after the beginning.
    const std::size_t start = firstSlash == std::string_view::npos ? 0 : firstSlash + 1;
    // Going left to right, the first fit is the longest. With one unit per character and width 12,
    // C:\abc\def\g.exe fails with \def\g.exe (16) and gives C:\...\g.exe (12).
    for (auto slash = path.find('\\', start); slash != std::string_view::npos && slash + 1 < path.size();
         slash = path.find('\\', slash + 1)) {
        if (fits(slash))
            return head + std::string(path.substr(slash));
    }
    std::size_t from = start;
    // If no tail fits, from reaches the end and the head is returned alone, even when it is wider
    // than the width.
    while (from < path.size() && !fits(from))
        ++from;
    return head + std::string(path.substr(from));
}

} // namespace zarvok
