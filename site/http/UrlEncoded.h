#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zarvok::site::http {

// Decodes one name or value of a query or form body: "%41" as 'A', '+' as a blank; a '%' not followed by two
// hex digits stays as it is.
std::string urlDecoded(std::string_view encoded);

// The first value named `name` in "a=1&b=2" (a query or form body), decoded; a pair without '=' has an empty value.
// None when no pair has that name.
std::optional<std::string> urlEncodedValue(std::string_view encoded, std::string_view name);

} // namespace zarvok::site::http
