#pragma once

#include "site/http/ServerOptions.h"

namespace zarvok::site::http {

// The server's own answer with `status`: the options' renderer's, or plain text without one or when it fails.
// The default headers are not in it yet.
Response errorAnswer(const ServerOptions& options, int status, const Request* partial);

} // namespace zarvok::site::http
