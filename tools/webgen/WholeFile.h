#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zarvok::webgen {

// The bytes of `path`; throws std::runtime_error naming the file when it cannot be read.
std::string readWholeFile(const std::filesystem::path& path);

// Writes `text` to `path` whole or not at all: a page never loads half a script.
// Throws std::runtime_error naming the file when it cannot be written.
void writeWholeFile(const std::filesystem::path& path, std::string_view text);

} // namespace zarvok::webgen
