/*
 * Takes the program path out of an uninstall command and compares paths and arguments, folding
 * only the letters A to Z, so accented letters must match exactly.
 */
#include "setup/InstalledPath.h"

#include <algorithm>

namespace zarvok {

namespace {

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

std::string uninstallProgramPath(std::string_view command)
{
    // Cutting at the last blank keeps blanks within the path: "C:\My Games\z.exe" remove loses
    // only its last word, then its quotes.
    const auto blank = command.rfind(' ');
    std::string_view path = blank == std::string_view::npos ? command : command.substr(0, blank);
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
        path = path.substr(1, path.size() - 2);
    return std::string(path);
}

bool isSamePath(std::string_view a, std::string_view b)
{
    return equalIgnoringCase(a, b);
}

bool isRemoveRequest(std::string_view arguments)
{
    return equalIgnoringCase(arguments, "remove");
}

} // namespace zarvok
