/*
 * Turns the built-in bitmap into PNG bytes and a URL path on the first call of either public
 * function. Both functions read the same static object, so the hash in the path belongs to the
 * bytes returned.
 */
#include "site/Banner.h"

#include "site/BannerPng.h"
#include "site/EmbeddedFiles.h"

#include <cstdint>
#include <cstdio>

namespace zarvok::site {

namespace {

struct BannerFile {
    std::string png;
    std::string path;
};

std::string hashText(std::string_view bytes)
{
    // FNV-1a: only has to tell one build's banner from another's.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char byte : bytes)
        hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

const BannerFile& banner()
{
    static const BannerFile file = [] {
        std::string png = pngFromBitmap(bannerBitmap());
        // The path is built before png is moved away, because its hash needs the bytes.
        std::string path = "/banner-" + hashText(png) + ".png";
        return BannerFile{std::move(png), std::move(path)};
    }();
    return file;
}

} // namespace

std::string_view bannerPng()
{
    return banner().png;
}

const std::string& bannerPath()
{
    return banner().path;
}

} // namespace zarvok::site
