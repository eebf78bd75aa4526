#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zarvok::site::http {

// The value of a parameter of a header value such as Content-Type or Content-Disposition
// ("form-data; name=\"replay\"; filename=\"a.replay\""), its name matched whatever its case, its quotes taken off;
// none when absent.
std::optional<std::string> headerParameter(std::string_view value, std::string_view name);

// The content of the first part named `name` in a multipart/form-data body whose parts `boundary` separates
// (RFC 7578), as sent: a file's bytes, a text field's text. None when no whole part has that name.
std::optional<std::string> multipartValue(std::string_view body, std::string_view boundary, std::string_view name);

} // namespace zarvok::site::http
