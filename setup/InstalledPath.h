#pragma once

#include <string>
#include <string_view>

namespace zarvok {

// The program path of an uninstall command ("\"path\" remove"): the text up
// to its last blank, with one pair of enclosing quotes removed.
std::string uninstallProgramPath(std::string_view command);

// Windows paths compare without regard to letter case.
bool isSamePath(std::string_view a, std::string_view b);

// The command line asks to uninstall: exactly "remove", in any case.
bool isRemoveRequest(std::string_view arguments);

} // namespace zarvok
