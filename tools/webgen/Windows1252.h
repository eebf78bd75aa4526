#pragma once

#include <string>
#include <string_view>

namespace zarvok::webgen {

// Appends the UTF-8 form of one Windows-1252 byte; the five bytes the code page leaves
// unassigned become the C1 controls of the same value, as Windows maps them.
void appendWindows1252(std::string& out, unsigned char byte);

// `text`, read as Windows-1252, in UTF-8.
std::string utf8FromWindows1252(std::string_view text);

} // namespace zarvok::webgen
