#pragma once

#include "tools/Bytes.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zarvok::assets {

struct AssetFile {
    std::string name; // e.g. "wave201.wav", "icon3.ico"
    Bytes bytes;
};

// Every sound, picture, icon and cursor of the game, encoded as files.
std::vector<AssetFile> buildAssets();

// Writes buildAssets() into `directory`, creating it if needed; false if a
// file could not be written.
bool writeAssets(const std::filesystem::path& directory);

} // namespace zarvok::assets
