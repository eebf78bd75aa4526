#pragma once

#include <string_view>

namespace zarvok {

class SetupPort;

enum class StartMode { Install, Uninstall, Play };

// Whether the running file is the one an uninstall entry names, under the
// local machine or the current user.
bool isInstalled(const SetupPort& setup);

// Any copy but the installed one installs, whatever its command line.
StartMode chooseStartMode(bool installed, std::string_view arguments);

} // namespace zarvok
