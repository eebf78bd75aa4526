#pragma once

#include <string_view>

namespace zarvok::site::http {

// The Date header's value for now, "Sun, 06 Nov 1994 08:49:37 GMT"; written once a second on each thread, and
// valid on the calling thread until its next call.
std::string_view httpDateNow();

} // namespace zarvok::site::http
