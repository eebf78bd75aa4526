/*
 * Looks up single values in a request that has already been read. formField chooses how to decode
 * the body by the media type in Content-Type, which it gets through header; a body of another type
 * has no fields. Nothing is cached, so each lookup scans its text again.
 */
#include "site/http/Request.h"

#include "site/http/Multipart.h"
#include "site/http/UrlEncoded.h"

namespace zarvok::site::http {

namespace {

constexpr std::string_view formType = "application/x-www-form-urlencoded";
constexpr std::string_view multipartType = "multipart/form-data";

// The media type of a Content-Type value, without its parameters and surrounding blanks.
std::string_view mediaType(std::string_view contentType)
{
    // Without a ';' find returns npos, and substr then keeps the whole value.
    contentType = contentType.substr(0, contentType.find(';'));
    const std::size_t first = contentType.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = contentType.find_last_not_of(" \t");
    return contentType.substr(first, last + 1 - first);
}

} // namespace

std::optional<std::string> Request::parameter(std::string_view name) const
{
    return urlEncodedValue(query, name);
}

std::optional<std::string> Request::formField(std::string_view name) const
{
    const std::string_view contentType = header("Content-Type");
    if (sameToken(mediaType(contentType), formType))
        return urlEncodedValue(body, name);
    // A Content-Type without a boundary passes an empty one, for which multipartValue returns
    // none.
    if (sameToken(mediaType(contentType), multipartType))
        return multipartValue(body, headerParameter(contentType, "boundary").value_or(""), name);
    return std::nullopt;
}

std::string_view Request::header(std::string_view name) const
{
    for (const auto& [fieldName, value] : headers)
        if (sameToken(fieldName, name))
            return value;
    return {};
}

} // namespace zarvok::site::http
