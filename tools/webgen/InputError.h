#pragma once

#include <stdexcept>
#include <string>

namespace zarvok::webgen {

// A fault in a resource file, at the line (from 1) where it shows.
struct InputError : std::runtime_error {
    InputError(int line, const std::string& message) : std::runtime_error(message), line(line) {}
    int line;
};

} // namespace zarvok::webgen
