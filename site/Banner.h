#pragma once

#include <string>
#include <string_view>

namespace zarvok::site {

// The game's banner as a PNG, made once from the bitmap built into the
// server. Its path carries a hash of its bytes, so that browsers may keep it
// for a year: a new banner has a new path.
std::string_view bannerPng();
const std::string& bannerPath();

} // namespace zarvok::site
