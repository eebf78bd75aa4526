/*
 * Reads the browser edition's folder into memory once and answers later look-ups from that map.
 * read passes over the names servableName refuses, then stores the bytes of each regular file
 * left, with an ETag derived from them. find hands out pointers into the map, so they must not
 * outlive the PlayFolder.
 */
#include "site/PlayFolder.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace zarvok::site {

namespace {

// 64-bit FNV-1a: the ETag tells one version of a file from another, nothing more.
std::string etagOf(std::string_view bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[24];
    // The quotes belong to the ETag's value, which is sent and compared as it stands: 16 hex
    // digits, two quotes and the final NUL take 19 of the 24 bytes.
    std::snprintf(text, sizeof text, "\"%016llx\"", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace

bool servableName(std::string_view name)
{
    if (name.empty() || name.front() == '.')
        return false;
    for (const char c : name) {
        const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '.' && c != '_' && c != '-')
            return false;
    }
    return true;
}

PlayFolder PlayFolder::read(const std::filesystem::path& folder)
{
    PlayFolder play;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error)
        throw Unreadable("cannot read the browser edition's folder " + folder.string() + ": " + error.message());
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (!servableName(name) || !entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        if (!in)
            throw Unreadable("cannot read " + entry.path().string());
        std::string bytes(std::istreambuf_iterator<char>(in), {});
        // Hashed before the bytes are moved into the map on the next line.
        std::string etag = etagOf(bytes);
        play.files_.emplace(name, PlayFile{std::move(bytes), std::move(etag)});
    }
    if (!play.find("index.html"))
        throw Unreadable(folder.string() + " holds no index.html: it is not the browser edition's folder");
    return play;
}

const PlayFile* PlayFolder::find(std::string_view name) const
{
    const auto found = files_.find(name);
    return found == files_.end() ? nullptr : &found->second;
}

} // namespace zarvok::site
