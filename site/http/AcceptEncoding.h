#pragma once

#include <string_view>

namespace zarvok::site::http {

// Whether an Accept-Encoding value takes gzip: "gzip" or "x-gzip" listed, or else "*", with a weight above 0
// ("gzip;q=0" refuses it even beside "*"). An empty value takes none.
bool acceptsGzip(std::string_view acceptEncoding);

} // namespace zarvok::site::http
