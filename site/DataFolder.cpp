/*
 * Picks the folder for the site's database from the environment and creates it; a variable set to
 * empty counts as unset, and without either the current folder is used.
 */
#include "site/DataFolder.h"

#include <cstdlib>

namespace zarvok::site {

std::filesystem::path defaultDatabaseFile()
{
    std::filesystem::path folder;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        folder = data;
    else if (const char* home = std::getenv("HOME"); home && *home)
        folder = std::filesystem::path(home) / ".local" / "share";
    else
        folder = ".";
    folder /= "zarvok";
    std::filesystem::create_directories(folder);
    return folder / "site.sqlite";
}

} // namespace zarvok::site
