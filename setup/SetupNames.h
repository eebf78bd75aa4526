#pragma once

#include "ports/ProductNames.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zarvok {

// What the installer makes and the uninstaller takes away again.
inline constexpr std::string_view uninstallRoot = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
inline constexpr std::string_view removalBatchName = "zarvokremove.bat";

// Windows paths hold at most 260 bytes with their terminating NUL.
inline constexpr std::size_t maxPathBytes = 260;

inline bool fitsInPath(std::string_view path)
{
    return path.size() < maxPathBytes;
}

// `folder` ending with exactly the backslash it may already have.
inline std::string withBackslash(std::string_view folder)
{
    std::string path(folder);
    if (path.empty() || path.back() != '\\')
        path += '\\';
    return path;
}

// The uninstall entry's key, under either hive.
inline std::string uninstallEntry()
{
    return withBackslash(uninstallRoot) + std::string(productName);
}

// The Start-menu shortcut's file name.
inline std::string shortcutFile()
{
    return std::string(productName) + ".lnk";
}

// The shortcut's own folder in the Start-menu Programs folder, without a
// closing backslash.
inline std::string shortcutFolderIn(std::string_view programs)
{
    return withBackslash(programs) + std::string(productName);
}

} // namespace zarvok
