#pragma once

#include <filesystem>

namespace zarvok::site {

// The site's SQLite file in the user's data folder ($XDG_DATA_HOME, else
// ~/.local/share), beside the game's own files; its folder is created.
std::filesystem::path defaultDatabaseFile();

} // namespace zarvok::site
