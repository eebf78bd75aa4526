#pragma once

#include <string>
#include <string_view>

namespace zarvok::site {

// Text made safe to place in HTML content and in quoted attribute values.
std::string escapeHtml(std::string_view text);

} // namespace zarvok::site
