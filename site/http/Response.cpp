/*
 * Builds answers that differ only in content type; the body is moved in and `headers` starts
 * empty, for the caller to fill on the result.
 */
#include "site/http/Response.h"

namespace zarvok::site::http {

Response Response::text(int status, std::string body)
{
    return {status, "text/plain; charset=utf-8", std::move(body), {}};
}

Response Response::json(int status, std::string body)
{
    return {status, "application/json", std::move(body), {}};
}

Response Response::html(int status, std::string body)
{
    return {status, "text/html; charset=utf-8", std::move(body), {}};
}

} // namespace zarvok::site::http
